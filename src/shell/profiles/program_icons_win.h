// The pictures of programs' icons in the profile list, one per executable,
// kept while the main dialog lives: the list may still paint a row of an
// earlier opening. A row gets its picture at once, showing the generic
// program icon; the program's own icon is read off the window's thread
// once a list draws the row (icon_requests.h, program_icon_reader_win.h)
// and then drawn into that same picture. The dialog ends inside the GDI+
// session, so they do too. User-interface thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "shell/profiles/icon_requests.h"
#include "shell/profiles/program_icon_reader_win.h"
#include "ui/dialog/gdi_raii_win.h"

namespace tessaro {

class ProgramIcons {
 public:
  // icon_arrived runs on the window's thread after a program's icon has
  // been drawn into its picture (to draw the list again).
  explicit ProgramIcons(void (*icon_arrived)());

  // The picture for the program at path: the generic program icon until
  // the program's own arrives; the generic one for an empty path. Null
  // when none can be drawn.
  Gdiplus::Image* Get(const std::u16string& path);
  // A list drew a row showing image: the first time, its program's icon
  // is asked for.
  void Drawn(const void* image);

 private:
  static void Deliver(const std::u16string& key, HICON icon);
  void Arrived(const std::u16string& key, HICON icon);

  struct Picture {
    std::u16string path;
    GdiplusPtr<Gdiplus::Bitmap> bitmap;
  };
  void (*const icon_arrived_)();
  std::map<std::u16string, Picture> pictures_;  // by folded path
  std::map<const void*, std::u16string> keys_;  // a picture's folded path
  IconRequests requests_;
  ProgramIconReader reader_{&ProgramIcons::Deliver};
};

}  // namespace tessaro
