/*
 * Paints a SkinPanel onto a device context with GDI+. A background layer is kept between paints
 * and built again only when it is missing or the client size changed. It holds the fills, the
 * texture, the gradients, the rim, the logo, the caption icon and the caption text, and each paint
 * blits it first. Widgets, labels and the focus ring are then drawn over it, in that order. Font
 * families resolve through a process-wide name map that falls back to a sans-serif face, and each
 * paint keeps its own small font cache. Drawing also measures check box and push button text,
 * which may resize them, so RenderPanel returns true when the owner must paint again.
 */
#include "ui/panel/render_win.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"
#include "ui/panel/image_win.h"
#include "ui/panel/layout.h"
#include "ui/pictures/pixel_paint.h"
#include "vxlib.h"

namespace tessaro {
namespace {

using Gdiplus::Color;
using Gdiplus::Graphics;
using Gdiplus::StringAlignment;

// Null when the family is missing or the font cannot be made from it.
GdiplusPtr<Gdiplus::Font> FontOf(const Gdiplus::FontFamily* family, float size, int style) {
  // A null family and a family whose construction failed both give null, which lets MakeFont try
  // its sans-serif fallback.
  if (!family || family->GetLastStatus() != Gdiplus::Ok) return nullptr;
  auto font = MakeGdiplus<Gdiplus::Font>(family, size, style, Gdiplus::UnitPixel);
  // A GDI+ font reports failure through its status rather than by throwing, so the status is
  // checked before the font is handed out.
  return font->GetLastStatus() == Gdiplus::Ok ? std::move(font) : nullptr;
}

// The sans-serif face: GDI+'s generic family, or where GDI+ has none (Wine
// without its own fonts) the face the system's font mapper picks for a
// sans-serif request.
const std::wstring& SansSerifFace() {
  // The lambda runs once per process, and every later call returns the same string.
  static const std::wstring face = [] {
    WCHAR name[LF_FACESIZE] = {};
    const Gdiplus::FontFamily* generic = Gdiplus::FontFamily::GenericSansSerif();
    if (generic && generic->GetLastStatus() == Gdiplus::Ok && generic->GetFamilyName(name) == Gdiplus::Ok)
      return std::wstring(name);
    // The fallback asks GDI for a 16-pixel, variable-pitch, Swiss-family TrueType font, selects it
    // into a screen DC and reads back the face the mapper actually chose.
    LOGFONTW wanted{};
    wanted.lfHeight = -16;
    wanted.lfCharSet = DEFAULT_CHARSET;
    wanted.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    wanted.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    const GdiObject<HFONT> font(CreateFontIndirectW(&wanted));
    const WindowDc screen(nullptr);
    const SelectedObject selected(screen.get(), font.get());
    GetTextFaceW(screen.get(), LF_FACESIZE, name);
    return std::wstring(name);
  }();
  return face;
}

// The face that stands for a family name: the name itself when GDI+ has
// that family, else the sans-serif face. Remembered, because looking up a
// missing family costs a font enumeration and every paint asks again.
// Panels paint on more than one thread (the key capture dialog has its own).
std::wstring FamilyFace(std::wstring_view family) {
  // The mutex guards the map across painting threads. std::less<> lets find take the string_view
  // without first building a wstring.
  static std::mutex mutex;
  static std::map<std::wstring, std::wstring, std::less<>> faces;
  const std::lock_guard lock(mutex);
  if (const auto it = faces.find(family); it != faces.end()) return it->second;
  const std::wstring name(family);
  const Gdiplus::FontFamily named(name.c_str());
  // Both outcomes are stored, so a missing family pays its lookup only once; a request for an
  // absent family maps to the sans-serif face from then on.
  return faces[name] = named.GetLastStatus() == Gdiplus::Ok ? name : SansSerifFace();
}

// The cached background: one bitmap of client size plus one pixel.
class BackgroundLayer final : public PanelLayer {
 public:
  // Background creates the layer one pixel wider and taller than the client area, and reuses it
  // only at exactly that size.
  BackgroundLayer(int width, int height) : dib(width, height) {}
  DibSection dib;
};

// The value every background pixel starts from before any blend, so pixels no blend reaches keep
// it.
constexpr uint32_t kTransparent = 0x01000000;
constexpr uint32_t kSoftEdgeColor = 0x18080808;
// A fixed pixel width that does not follow the panel scale.
constexpr float kWindowOutlineWidth = 2.0f;

// Widens each UTF-16 unit into one wchar_t unit; on Windows both are 16 bits, so the text is
// unchanged.
std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

Gdiplus::RectF ToGdiplus(const RectF& r) { return {r.x, r.y, r.width, r.height}; }

// Turns edges into origin and size; for example, left 10 and right 30 give x 10 and width 20.
RectF ToRectF(const PanelRect& r) {
  return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
          static_cast<float>(r.bottom - r.top)};
}

// The background and the Canvas both use these settings, so caption text and widget text render
// alike.
void PrepareForText(Graphics& g) {
  g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
}

// The typographic format with the given alignments.
class TextFormat {
 public:
  // The casts rely on TextAlign sharing GDI+'s numbering (near 0, center 1, far 2), as panel.h
  // states.
  TextFormat(TextAlign horizontal, TextAlign vertical) : format_(Gdiplus::StringFormat::GenericTypographic()) {
    format_.SetAlignment(static_cast<StringAlignment>(horizontal));
    format_.SetLineAlignment(static_cast<StringAlignment>(vertical));
  }
  const Gdiplus::StringFormat& get() const { return format_; }

 private:
  Gdiplus::StringFormat format_;
};

void PaintText(Graphics& g, std::u16string_view text, const Gdiplus::Font* font, const RectF& box, uint32_t color,
               const TextFormat& format) {
  // A null font means MakeFont failed for both the named face and the sans-serif one; nothing is
  // drawn then.
  if (text.empty() || !font) return;
  const Gdiplus::SolidBrush brush{Color(color)};
  g.DrawString(reinterpret_cast<const WCHAR*>(text.data()), static_cast<INT>(text.size()), font, ToGdiplus(box),
               &format.get(), &brush);
}

void DrawPicture(Graphics& g, const PanelImage* picture, const RectF& r) {
  // A missing picture, or one that is not a GDI+ image, is skipped without drawing.
  if (Gdiplus::Image* image = GdiplusImageOf(picture)) g.DrawImage(image, ToGdiplus(r));
}

// The fills, the texture, the gradients and the rim go straight into the
// layer's pixels (ui/pictures/pixel_paint.h); GDI+ draws the pictures and the text.
void DrawBackground(const SkinPanel& panel, const DibSection& dib, int w, int h) {
  const PixelSurface pixels{dib.pixels(), dib.width(), dib.height(), dib.width()};
  FillPixels(pixels, kTransparent);
  const auto wf = static_cast<float>(w);
  const auto hf = static_cast<float>(h);
  // The rectangle ends one pixel short of the client width and height, inside a layer that is one
  // pixel larger than the client.
  const RectF inside{0.0f, 0.0f, wf - 1, hf - 1};

  // High contrast wants plain backgrounds.
  Gdiplus::Bitmap* texture = panel.high_contrast ? nullptr : GdiplusImageOf(panel.texture.get());
  if (texture) {
    const LockedBitmapBits tile(*texture);
    // The tile stays locked only while `tile` is in scope; a failed lock leaves the texture out.
    if (tile) BlendTile(pixels, {tile.pixels(), tile.width(), tile.height(), tile.stride()}, inside);
  }
  const WidgetStyle& caption = panel.caption_style;
  // The order matters because each step blends over the last: title gradient, body gradient,
  // bottom bar, then the window frame.
  BlendLinearGradient(pixels, ToRectF(panel.title_bar), {caption.fill, caption.fill2}, caption.angle);
  // BodyGradient is told whether a texture lies beneath the body.
  BlendLinearGradient(pixels, BodyRect(panel), BodyGradient(panel.panel_style, texture != nullptr),
                      panel.panel_style.angle);
  BlendRect(pixels, ToRectF(panel.bottom_bar), panel.status_style.fill);
  BlendFrame(pixels, inside, kWindowOutlineWidth, panel.panel_style.outline);

  // Wraps the DIB's own memory, so GDI+ draws into the same pixels the blends wrote. The stride of
  // width times 4 matches 32 bits per pixel.
  Gdiplus::Bitmap canvas(dib.width(), dib.height(), dib.width() * 4, PixelFormat32bppPARGB,
                         reinterpret_cast<BYTE*>(dib.pixels()));
  Graphics g(&canvas);
  PrepareForText(g);
  if (Gdiplus::Image* logo = GdiplusImageOf(panel.logo.get())) {
    // The logo's offsets and size are unscaled, and y counts from the bottom of the title bar. At
    // scale 1.5, with logo_y 10 and the title bar ending at 30, the logo's top lands at 45.
    const float s = panel.scale;
    g.DrawImage(logo, panel.logo_x * s, panel.logo_y * s + panel.title_bar.bottom, logo->GetWidth() * s,
                logo->GetHeight() * s);
    // Makes GDI+ finish writing the logo into the pixels before the soft-edge frames are blended
    // straight into that memory.
    g.Flush(Gdiplus::FlushIntentionSync);
  }
  // The soft edges are blended after the logo, so they also shade any part of the logo that
  // reaches the rim.
  for (float width : SoftEdgeWidths(panel.scale)) BlendFrame(pixels, inside, width, kSoftEdgeColor);

  const CaptionLayout layout = LayoutCaption(panel, panel.caption_icon != nullptr);
  DrawPicture(g, panel.caption_icon.get(), layout.icon);
  const auto font = MakeFont(FamilyFor(FieldText(caption.font_name), LanguageId, FontUse::kCaption),
                             caption.font_size, Gdiplus::FontStyleRegular);
  PaintText(g, FieldText(panel.caption), font.get(), layout.text, caption.text,
            TextFormat(TextAlign::kNear, TextAlign::kCenter));
}

// The background layer, drawn when missing or of another size.
const BackgroundLayer* Background(SkinPanel& panel, int w, int h) {
  // A layer is reused only when it is a BackgroundLayer of exactly w+1 by h+1; any other layer is
  // replaced.
  if (const auto* layer = dynamic_cast<const BackgroundLayer*>(panel.background.get()))
    if (layer->dib.width() == w + 1 && layer->dib.height() == h + 1) return layer;
  auto layer = std::make_unique<BackgroundLayer>(w + 1, h + 1);
  // When the bitmap cannot be made, the old layer is dropped too, and RenderPanel then draws the
  // widgets without a background.
  if (!layer->dib) {
    panel.background.reset();
    return nullptr;
  }
  DrawBackground(panel, layer->dib, w, h);
  // Flushes GDI's batched work before the layer is stored and later copied with BitBlt.
  GdiFlush();
  panel.background = std::move(layer);
  return static_cast<const BackgroundLayer*>(panel.background.get());
}

void CopyLayer(const BackgroundLayer& layer, HDC dc) {
  const MemoryDc source(dc);
  const SelectedObject selected(source.get(), layer.dib.get());
  // Copies the whole layer, including the extra row and column, to the DC's origin.
  BitBlt(dc, 0, 0, layer.dib.width(), layer.dib.height(), source.get(), 0, 0, SRCCOPY);
}

// GDI+ drawing on a DC. When the DC holds a 32-bit DIB section with no
// clipping or origin shift (a memory composition), GDI+ draws straight into
// its pixels; through the DC it would copy pixels out and back for every
// anti-aliased primitive.
class Canvas {
 public:
  explicit Canvas(HDC dc) {
    DIBSECTION dib{};
    const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    // Direct pixel access is used only for a 32-bit DIB that has bits and a DC with no origin
    // shift or clip region. Anything else draws through the DC.
    if (bitmap && GetObjectW(bitmap, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBitsPixel == 32 && dib.dsBm.bmBits &&
        Plain(dc)) {
      auto* scan0 = static_cast<BYTE*>(dib.dsBm.bmBits);
      INT stride = dib.dsBm.bmWidthBytes;
      // For a bottom-up DIB, scan0 moves to the last row in memory and the stride turns negative,
      // so GDI+ row 0 is the top. For example, height 100 and stride 400 give scan0 at offset
      // 39600 and stride -400.
      if (!TopDown(dc, dib)) {
        scan0 += static_cast<ptrdiff_t>(dib.dsBm.bmHeight - 1) * stride;
        stride = -stride;
      }
      pixels_.emplace(dib.dsBm.bmWidth, dib.dsBm.bmHeight, stride, PixelFormat32bppPARGB, scan0);
      graphics_.emplace(&*pixels_);
    } else {
      graphics_.emplace(dc);
    }
    PrepareForText(*graphics_);
  }
  Graphics& get() { return *graphics_; }

 private:
  // Whether the first row in memory is the top one. The header's sign does
  // not tell reliably, so GDI sets the top-left pixel and we look where it
  // landed; both candidate pixels get their old values back.
  static bool TopDown(HDC dc, const DIBSECTION& dib) {
    // `last` is the first pixel of the last row in memory; bmWidthBytes / 4 is the row length in
    // 32-bit pixels.
    auto* first = static_cast<uint32_t*>(dib.dsBm.bmBits);
    auto* last = first + static_cast<ptrdiff_t>(dib.dsBm.bmHeight - 1) * (dib.dsBm.bmWidthBytes / 4);
    // Commits any pending GDI drawing, so the saved values are the current ones.
    GdiFlush();
    const uint32_t saved_first = *first;
    const uint32_t saved_last = *last;
    *first = 0;
    // GDI writes logical (0,0) into the first memory row only when the DIB is top-down. Since that
    // pixel was just zeroed, any change to it proves the layout.
    SetPixelV(dc, 0, 0, RGB(255, 255, 255));
    // Makes sure SetPixelV has reached memory before the first pixel is read.
    GdiFlush();
    const bool top_down = *first != 0;
    *last = saved_last;
    *first = saved_first;
    return top_down;
  }

  static bool Plain(HDC dc) {
    POINT viewport{}, window{};
    GetViewportOrgEx(dc, &viewport);
    GetWindowOrgEx(dc, &window);
    const GdiObject<HRGN> clip(CreateRectRgn(0, 0, 0, 0));
    // GetClipRgn returns 0 when the DC has no clip region; the empty region only receives a copy
    // when one exists.
    return viewport.x == 0 && viewport.y == 0 && window.x == 0 && window.y == 0 && GetClipRgn(dc, clip.get()) == 0;
  }

  std::optional<Gdiplus::Bitmap> pixels_;
  std::optional<Graphics> graphics_;
};

// The fonts of one paint: widgets and labels mostly share a few.
class FontCache {
 public:
  const Gdiplus::Font* Get(std::u16string_view family, float size, int style) {
    // A linear search, since a paint uses few distinct fonts. A match needs the same family, the
    // exact same size and the same style.
    for (const Entry& e : entries_)
      if (e.family == family && e.size == size && e.style == style) return e.font.get();
    // A failed MakeFont is cached as null as well, so it is not retried within the same paint.
    // Fonts live as long as the cache, which is one RenderPanel call.
    return entries_.emplace_back(Entry{std::u16string(family), size, style, MakeFont(family, size, style)}).font.get();
  }

 private:
  struct Entry {
    std::u16string family;
    float size;
    int style;
    GdiplusPtr<Gdiplus::Font> font;
  };
  std::vector<Entry> entries_;
};

// What every widget of one paint shares.
struct WidgetPaint {
  Graphics& g;
  const SkinPanel& panel;
  // Worked out once per paint; the pen widths of outlines, glyphs and the focus ring derive from
  // it.
  float caption_height;
  FontCache& fonts;
};

bool DrawCheckBox(const WidgetPaint& paint, PanelWidget& widget, const WidgetStyle& style, const Gdiplus::Font* font) {
  const SkinPanel& panel = paint.panel;
  // With no checked picture, a checked box shows the unchecked picture.
  const PanelImage* picture =
      widget.checked && panel.check_checked ? panel.check_checked.get() : panel.check_unchecked.get();
  DrawPicture(paint.g, picture, CheckBoxPicture(widget.rect));
  const std::u16string_view text = FieldText(widget.text);
  bool again = false;
  if (font) {
    const TextFormat typographic(TextAlign::kNear, TextAlign::kNear);
    // Measured in a 1024 by 400 box. A true result from ApplyCheckBoxMeasure means the width
    // changed after the picture was already drawn, so the caller paints again.
    const Gdiplus::SizeF size = MeasureText(paint.g, text, *font, {1024.0f, 400.0f}, typographic.get());
    again = ApplyCheckBoxMeasure(widget, size.Width, size.Height);
  }
  // The text moves down by text_offset times the font size; an offset of 0.1 at size 20 moves it 2
  // pixels.
  PaintText(paint.g, text, font, CheckBoxTextBox(widget.rect, panel.text_offset * style.font_size), style.text,
            TextFormat(TextAlign::kNear, TextAlign::kCenter));
  return again;
}

// Push buttons, close and minimise buttons: a rounded body, then the text,
// cross or bar.
bool DrawButton(const WidgetPaint& paint, PanelWidget& widget, const WidgetStyle& style, const Gdiplus::Font* font) {
  Graphics& g = paint.g;
  // Any kind other than close or minimise draws as a push button.
  const bool push = widget.kind != WidgetKind::kClose && widget.kind != WidgetKind::kMinimise;
  const std::u16string_view text = FieldText(widget.text);
  bool again = false;
  // Only marked push buttons with a font are measured. ApplyPushButtonMeasure clears the mark, so
  // the resize happens once.
  if (push && widget.remeasure && font) {
    const TextFormat typographic(TextAlign::kNear, TextAlign::kNear);
    again = ApplyPushButtonMeasure(widget, MeasureText(g, text, *font, {2024.0f, 400.0f}, typographic.get()).Width);
  }
  const RectF& r = widget.rect;
  Gdiplus::GraphicsPath path;
  // The path is one pixel larger than the rectangle, and its corner radius comes from the caption
  // font size, so every button shares the same corners.
  VX_MISC_CreateRoundPath(&path, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width + 1),
                          static_cast<int>(r.height + 1), CornerRadius(paint.panel.caption_style.font_size), 0);
  const Gdiplus::SolidBrush fill{Color(style.fill)};
  g.FillPath(&fill, &path);
  if (!widget.no_outline) {
    const Gdiplus::Pen outline(Color(style.outline), static_cast<float>(OutlinePenWidth(paint.caption_height)));
    g.DrawPath(&outline, &path);
  }

  const Gdiplus::Pen glyph(Color(style.glyph), static_cast<float>(GlyphPenWidth(paint.caption_height)));
  if (widget.kind == WidgetKind::kClose) {
    for (const LineF& l : CloseCross(r)) g.DrawLine(&glyph, l.x1, l.y1, l.x2, l.y2);
  } else if (widget.kind == WidgetKind::kMinimise) {
    const LineF l = MinimiseBar(r);
    g.DrawLine(&glyph, l.x1, l.y1, l.x2, l.y2);
  } else {
    const RectF box = PushButtonTextBox(r, paint.panel.text_offset * style.font_size);
    std::u16string fitted;
    if (widget.ellipsis && font) {
      const TextFormat typographic(TextAlign::kNear, TextAlign::kNear);
      // Pieces are measured in a 4096-wide box, so they do not wrap while their width is taken.
      fitted = FitWithEllipsis(text, box.width, [&](std::u16string_view piece) {
        return MeasureText(g, piece, *font, {4096.0f, 400.0f}, typographic.get()).Width;
      });
    }
    // With ellipsis set, the fitted text is drawn. It is empty only when there is no font, and
    // PaintText draws nothing then anyway.
    PaintText(g, widget.ellipsis ? std::u16string_view(fitted) : text, font, box, style.text,
              TextFormat(widget.align, TextAlign::kCenter));
  }
  return again;
}

bool DrawWidget(const WidgetPaint& paint, PanelWidget& widget) {
  // The style follows the widget's state and its disabled flag, through ActiveStyle.
  const WidgetStyle& style = ActiveStyle(widget);
  // Widgets always use the regular font style; labels use their own style's font_style.
  const Gdiplus::Font* font =
      paint.fonts.Get(FamilyFor(FieldText(style.font_name), LanguageId, FontUse::kWidget),
                      style.font_size, Gdiplus::FontStyleRegular);
  if (widget.kind == WidgetKind::kCheckBox) return DrawCheckBox(paint, widget, style, font);
  return DrawButton(paint, widget, style, font);
}

void DrawLabel(const WidgetPaint& paint, const PanelLabel& label) {
  const WidgetStyle& style = label.style;
  const Gdiplus::Font* font =
      paint.fonts.Get(FamilyFor(FieldText(style.font_name), LanguageId, FontUse::kLabel),
                      style.font_size, style.font_style);
  const SkinPanel& panel = paint.panel;
  // Labels move down by the same text_offset rule as widget text.
  PaintText(paint.g, FieldText(label.text), font,
            MovedDown(label.rect, panel.text_offset * style.font_size), style.text,
            TextFormat(label.align_h, label.align_v));
}

// The keyboard's focus: a dotted outline just outside the widget, in the
// skin's hover outline and with its buttons' corners.
void DrawFocusRing(const WidgetPaint& paint, const PanelWidget& widget) {
  const RectF& r = widget.rect;
  // The gap is at least 2 pixels, or else 15% of the caption font size: size 20 gives 3.
  const float gap = std::max(2.0f, 0.15f * paint.panel.caption_style.font_size);
  Gdiplus::GraphicsPath path;
  VX_MISC_CreateRoundPath(&path, static_cast<int>(r.x - gap), static_cast<int>(r.y - gap),
                          static_cast<int>(r.width + 2 * gap + 1), static_cast<int>(r.height + 2 * gap + 1),
                          CornerRadius(paint.panel.caption_style.font_size), 0);
  Gdiplus::Pen pen(Color(paint.panel.button_hover_style.outline),
                   static_cast<float>(std::max(1, OutlinePenWidth(paint.caption_height))));
  pen.SetDashStyle(Gdiplus::DashStyleDot);
  paint.g.DrawPath(&pen, &path);
}

}  // namespace

GdiplusPtr<Gdiplus::Font> MakeFont(std::u16string_view family, float size, int style) {
  // FamilyFace has already swapped a family GDI+ lacks for the sans-serif face.
  const Gdiplus::FontFamily chosen(FamilyFace(Wide(family)).c_str());
  if (auto font = FontOf(&chosen, size, style)) return font;
  // The family exists but cannot give this font (a missing style).
  const Gdiplus::FontFamily sans(SansSerifFace().c_str());
  return FontOf(&sans, size, style);
}

Gdiplus::SizeF MeasureText(Graphics& graphics, std::u16string_view text, const Gdiplus::Font& font,
                           const Gdiplus::SizeF& layout, const Gdiplus::StringFormat& format) {
  Gdiplus::RectF bounds;
  // Only the size of the bounding box is returned; the layout box limits wrapping while measuring.
  graphics.MeasureString(reinterpret_cast<const WCHAR*>(text.data()), static_cast<INT>(text.size()), &font,
                         Gdiplus::RectF(0, 0, layout.Width, layout.Height), &format, &bounds);
  return {bounds.Width, bounds.Height};
}

bool RenderPanel(SkinPanel& panel, HDC dc) {
  // Runs first because the background and the caption layout both read the bars' rectangles.
  LayoutBars(panel);
  const int w = panel.client.right - panel.client.left;
  const int h = panel.client.bottom - panel.client.top;
  // Without a layer, nothing is copied, and widgets draw over whatever the DC already holds.
  if (const BackgroundLayer* layer = Background(panel, w, h)) CopyLayer(*layer, dc);

  // The Canvas is made after the blit, so when it writes into the DIB directly it draws over the
  // copied background.
  Canvas canvas(dc);
  FontCache fonts;
  const WidgetPaint paint{canvas.get(), panel, CaptionHeight(panel), fonts};
  bool again = false;
  // Results are ORed together, so a resize from any widget is reported. Labels follow the widgets,
  // and the focus ring is drawn last, on top of both.
  for (PanelWidget* widget : panel.widgets)
    if (widget->visible) again |= DrawWidget(paint, *widget);
  for (const PanelLabel* label : panel.labels)
    if (label->visible) DrawLabel(paint, *label);
  if (panel.focus_ring && panel.focus_ring->visible) DrawFocusRing(paint, *panel.focus_ring);
  return again;
}

}  // namespace tessaro
