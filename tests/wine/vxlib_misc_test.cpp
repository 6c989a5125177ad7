// The driver library's helpers that the program's drawing and data code
// uses: embedded resources, hexadecimal text, rounded-rectangle paths.
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vxlib.h"

namespace {

// The file is read whole in binary mode. A file that cannot be opened yields an empty string.
std::string DataFile(const char* name) {
  std::ifstream in(std::string(TESSARO_DATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VxlibResources, BinaryResourcesComeWholeInAProcessHeapBuffer) {
  // Each case's id is paired with its expected bytes; an empty expected value means only the
  // package signature is checked.
  struct Case {
    int id;
    std::string expected;  // empty: check the package signature only
  };
  // 142 is declared with a Chinese language tag only, so it is found in
  // whatever language the module has it.
  const Case cases[] = {{136, DataFile("language.json")}, {142, DataFile("keycodes.txt")}, {130, ""}, {135, ""}};
  for (const auto& c : cases) {
    // The buffer starts as a non-null value that is not a real pointer, so the checks prove the
    // call itself writes it.
    uint8_t* buffer = reinterpret_cast<uint8_t*>(1);
    const uint32_t size = VX_MISC_LoadBinaryFromID(c.id, &buffer, GetModuleHandleW(nullptr));
    ASSERT_NE(buffer, nullptr) << c.id;
    // More than four bytes are required before the first four are compared.
    ASSERT_GT(size, 4u) << c.id;
    if (c.expected.empty()) {
      // "PK\3\4" is the zip local-file signature, checked by length so the embedded control bytes
      // count.
      EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), std::string("PK\3\4", 4)) << c.id;
    } else {
      ASSERT_FALSE(c.expected.empty());
      EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), c.expected) << c.id;
    }
    // The buffer comes from the process heap at exactly the reported size, and the caller frees it
    // with HeapFree.
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, buffer), size) << c.id;
    EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, buffer)) << c.id;
  }
}

TEST(VxlibResources, MissingResourceGivesNothing) {
  uint8_t* buffer = reinterpret_cast<uint8_t*>(1);
  // An id the module does not have reports 0 and clears the buffer. Without an output pointer the
  // call also reports 0.
  EXPECT_EQ(VX_MISC_LoadBinaryFromID(9999, &buffer, GetModuleHandleW(nullptr)), 0u);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(VX_MISC_LoadBinaryFromID(136, nullptr, GetModuleHandleW(nullptr)), 0u);
}

TEST(VxlibResources, AHandleThatIsNoLoadedModuleGivesNothing) {
  // Memory of this process that is no module, an address nothing is mapped
  // at, and a module freed since.
  static const char not_a_module[4096] = {};
  // Loaded as a data file and freed at once, so the handle value names no loaded module.
  HMODULE freed = LoadLibraryExW(L"winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(freed, nullptr);
  FreeLibrary(freed);
  void* const handles[] = {const_cast<char*>(not_a_module), reinterpret_cast<void*>(0x10000), freed};
  for (void* handle : handles) {
    uint8_t* buffer = reinterpret_cast<uint8_t*>(1);
    EXPECT_EQ(VX_MISC_LoadBinaryFromID(136, &buffer, handle), 0u) << handle;
    EXPECT_EQ(buffer, nullptr) << handle;
  }
  // VX_SetErrStr accepts index 0 and refuses -1 and 16.
  EXPECT_EQ(VX_SetErrStr(-1, u"x"), 0);
  EXPECT_EQ(VX_SetErrStr(16, u"x"), 0);
  EXPECT_EQ(VX_SetErrStr(0, u"x"), 1);
}

TEST(VxlibHex, HexadecimalTextToNumber) {
  // Leading spaces are skipped and both letter cases read as digits. Reading stops at the first
  // non-hex character, so "12zz" gives 0x12 = 18. Empty text, text with no digits and null all
  // give 0.
  const std::pair<const char16_t*, int> cases[] = {
      {u"ff", 255}, {u"1D57", 0x1d57}, {u"  2b", 0x2b}, {u"12zz", 0x12}, {u"", 0}, {u"xyz", 0}, {nullptr, 0},
  };
  for (auto [text, value] : cases) EXPECT_EQ(VX_MISC_Hex2Dec(text), value);
}

class VxlibRoundPath : public testing::Test {
 protected:
  // Each test of this fixture starts and ends its own GDI+ session.
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
  }
  void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

  static std::vector<Gdiplus::PointF> Points(Gdiplus::GraphicsPath& path) {
    std::vector<Gdiplus::PointF> points(path.GetPointCount());
    // GetPathPoints is skipped for an empty path, whose vector has no data to fill.
    if (!points.empty()) path.GetPathPoints(points.data(), static_cast<INT>(points.size()));
    return points;
  }

  ULONG_PTR token_ = 0;
};

TEST_F(VxlibRoundPath, RoundedCornersInsideTheRectangle) {
  Gdiplus::GraphicsPath path;
  // A 100 × 40 rectangle at (10, 20) with radius 8; the result 1 reports success.
  ASSERT_EQ(VX_MISC_CreateRoundPath(&path, 10, 20, 100, 40, 8, 0), 1);
  Gdiplus::RectF bounds;
  path.GetBounds(&bounds);
  EXPECT_NEAR(bounds.X, 10, 0.5);
  EXPECT_NEAR(bounds.Y, 20, 0.5);
  EXPECT_NEAR(bounds.Width, 100, 0.5);
  EXPECT_NEAR(bounds.Height, 40, 0.5);
  EXPECT_TRUE(path.IsVisible(60.0f, 40.0f)) << "centre";
  EXPECT_TRUE(path.IsVisible(10.5f, 40.0f)) << "middle of the left side";
  // Points half a pixel inside each corner fall in the part the arcs cut away, while the middle of
  // a side is kept.
  for (auto [x, y] : {std::pair{10.5f, 20.5f}, {109.5f, 20.5f}, {109.5f, 59.5f}, {10.5f, 59.5f}})
    EXPECT_FALSE(path.IsVisible(x, y)) << "corner " << x << "," << y << " is cut off";
  const auto points = Points(path);
  ASSERT_FALSE(points.empty());
  std::vector<BYTE> types(points.size());
  path.GetPathTypes(types.data(), static_cast<INT>(types.size()));
  EXPECT_TRUE(types.back() & Gdiplus::PathPointTypeCloseSubpath) << "one closed figure";
}

TEST_F(VxlibRoundPath, OversizedRadiusIsClampedToHalfTheShorterSide) {
  Gdiplus::GraphicsPath clamped, half;
  // With sides 100 and 40, radius 500 must give exactly the points of radius 20, half the shorter
  // side.
  ASSERT_EQ(VX_MISC_CreateRoundPath(&clamped, 0, 0, 100, 40, 500, 0), 1);
  ASSERT_EQ(VX_MISC_CreateRoundPath(&half, 0, 0, 100, 40, 20, 0), 1);
  const auto a = Points(clamped);
  const auto b = Points(half);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_FLOAT_EQ(a[i].X, b[i].X) << i;
    EXPECT_FLOAT_EQ(a[i].Y, b[i].Y) << i;
  }
  Gdiplus::RectF bounds;
  clamped.GetBounds(&bounds);
  EXPECT_NEAR(bounds.Width, 100, 0.5);
  EXPECT_NEAR(bounds.Height, 40, 0.5);
}

TEST_F(VxlibRoundPath, ZeroRadiusIsThePlainRectangleAndEmptySizeAddsNothing) {
  Gdiplus::GraphicsPath square;
  // With radius 0 the corner pixel stays inside the path.
  ASSERT_EQ(VX_MISC_CreateRoundPath(&square, 0, 0, 50, 30, 0, 0), 1);
  EXPECT_TRUE(square.IsVisible(0.5f, 0.5f)) << "corner kept";

  // Zero or negative width or height returns 0 and leaves the path without points, and a null path
  // returns 0 as well.
  for (auto [w, h] : {std::pair{0, 30}, {50, 0}, {-5, 30}}) {
    Gdiplus::GraphicsPath none;
    EXPECT_EQ(VX_MISC_CreateRoundPath(&none, 0, 0, w, h, 4, 0), 0) << w << "x" << h;
    EXPECT_EQ(none.GetPointCount(), 0) << w << "x" << h;
  }
  EXPECT_EQ(VX_MISC_CreateRoundPath(nullptr, 0, 0, 50, 30, 4, 0), 0);
}

}  // namespace
