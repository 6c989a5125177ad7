// The profile list's program icons: asked for once per program, and only
// when a list draws its row.
#include <gtest/gtest.h>

#include "shell/profiles/icon_requests.h"

namespace tessaro {
namespace {

TEST(IconRequests, AnIconIsAskedForAtItsRowsFirstDrawingOnly) {
  IconRequests requests;
  for (const char16_t* program : {u"c:\\a.exe", u"c:\\b.exe", u"\\\\share\\c.exe"}) requests.Listed(program);
  // Rows never drawn (scrolled out of sight) ask for nothing; a row drawn
  // again while its icon is on its way asks nothing more.
  EXPECT_TRUE(requests.Drawn(u"\\\\share\\c.exe"));
  EXPECT_FALSE(requests.Drawn(u"\\\\share\\c.exe"));
  requests.Listed(u"\\\\share\\c.exe");  // the list opened again
  EXPECT_FALSE(requests.Drawn(u"\\\\share\\c.exe"));
  requests.Arrived(u"\\\\share\\c.exe");
  requests.Listed(u"\\\\share\\c.exe");
  EXPECT_FALSE(requests.Drawn(u"\\\\share\\c.exe"));
  // A picture that is no program's row (a function icon) asks nothing.
  EXPECT_FALSE(requests.Drawn(u"setting.png"));
  EXPECT_TRUE(requests.Drawn(u"c:\\a.exe"));
}

}  // namespace
}  // namespace tessaro
