/*
 * Gives the profile list one bitmap per folded program path, starting as the generic icon. Each
 * bitmap is recorded by its address, so that a drawn row leads back to its program. The first
 * drawing queues a read. The delivered icon is then painted over the same bitmap, so rows that
 * already hold the pointer show it without being built again.
 */
#include "shell/profiles/program_icons_win.h"

#include "program_name.h"
#include "shell/dialog/tessaro_dlg_win.h"
#include "ui/dialog/icon_raii_win.h"
#include "ui/pictures/icon_picture_win.h"

namespace tessaro {
namespace {

int IconSize() { return GetSystemMetrics(SM_CXICON); }

// The system's program icon is shared: never destroyed.
GdiplusPtr<Gdiplus::Bitmap> GenericIcon() { return IconPicture(LoadIconW(nullptr, IDI_APPLICATION), IconSize()); }

}  // namespace

ProgramIcons::ProgramIcons(void (*icon_arrived)()) : icon_arrived_(icon_arrived) {}

Gdiplus::Image* ProgramIcons::Get(const std::u16string& path) {
  const std::u16string key = FoldProgramName(path);
  const auto [slot, added] = pictures_.try_emplace(key);
  if (added) {
    // A picture of its own, which the program's icon replaces in place.
    slot->second = {path, GenericIcon()};
    // A null bitmap or an empty path is never keyed or listed, so no read is ever asked for it.
    if (slot->second.bitmap && !path.empty()) {
      keys_[slot->second.bitmap.get()] = key;
      requests_.Listed(key);
    }
  }
  return slot->second.bitmap.get();
}

void ProgramIcons::Drawn(const void* image) {
  const auto key = keys_.find(image);
  if (key != keys_.end() && requests_.Drawn(key->second)) reader_.Read(key->second, pictures_[key->second].path);
}

void ProgramIcons::Deliver(const std::u16string& key, HICON icon) {
  // The icon is owned here and freed on return, whether or not the dialog still exists. Arrived
  // only draws from it.
  const UniqueIcon own(icon);
  if (CTessaroDlg* dialog = MainDialog()) dialog->program_icons().Arrived(key, own.get());
}

void ProgramIcons::Arrived(const std::u16string& key, HICON icon) {
  // It is marked first, so a failed or dropped icon is never asked for again either.
  requests_.Arrived(key);
  const auto slot = pictures_.find(key);
  if (!icon || slot == pictures_.end() || !slot->second.bitmap) return;
  const GdiplusPtr<Gdiplus::Bitmap> own = IconPicture(icon, IconSize());
  if (!own) return;
  {
    Gdiplus::Graphics g(slot->second.bitmap.get());
    // SourceCopy replaces the generic icon's pixels, transparent ones included, instead of
    // blending the new icon over them.
    g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    g.DrawImage(own.get(), 0, 0, IconSize(), IconSize());
  }
  if (icon_arrived_) icon_arrived_();
}

}  // namespace tessaro
