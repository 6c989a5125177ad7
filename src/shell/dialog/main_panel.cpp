/*
 * Builds the main window's widgets and labels on its SkinPanel. Each one is placed from design
 * lengths, which are the panel scale times fixed numbers plus the caption font size. Each is
 * registered through AddWidget or AddLabel, and the keyboard focus order is set last.
 * RescaleMainPanel saves every widget's and label's text, visibility and check state, builds
 * everything again at the new scale, then restores what it saved. A global atomic pointer gives
 * other threads the current MainPanelWidgets.
 */
#include "shell/dialog/main_panel.h"

#include <atomic>
#include <string>
#include <vector>

#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"
#include "ui/key_capture/logic.h"
#include "ui/panel/high_contrast.h"
#include "ui/panel/layout.h"

namespace tessaro {
namespace {

// Written by SetMainPanel and read by MainPanel, from any thread.
std::atomic<MainPanelWidgets*> main_panel{nullptr};

// Design lengths of the window at scale s.
struct Lengths {
  // The integer lengths are truncated. At s = 1.5, g = 66, n = 150 and w = 1320, so column_x =
  // right - 90 - 1320. With bottom 1000, global_y = 1000 - 675 = 325.
  explicit Lengths(const SkinPanel& panel)
      : s(panel.scale),
        f(panel.caption_style.font_size),
        g(static_cast<int>(s * 44)),
        n(static_cast<int>(s * 100)),
        w(static_cast<int>(s * 880)),
        right(static_cast<float>(panel.client.right)),
        bottom(static_cast<float>(panel.client.bottom)),
        column_x(right - 60 * s - w),
        global_y(static_cast<float>(static_cast<int>(bottom - 4.5f * n))) {}
  float s;
  float f;
  int g;
  int n;
  int w;
  float right;
  float bottom;
  float column_x;  // left of the marker column and the settings below it
  float global_y;  // top of the global settings heading
};

// Disabled reuses the normal style, and pressed uses button3. All four styles get the given font
// size in place of the skin's.
void SetStyles(PanelWidget& widget, const SkinPanel& panel, float font_size) {
  widget.style_normal = panel.button_style;
  widget.style_hover = panel.button_hover_style;
  widget.style_disabled = panel.button_style;
  widget.style_pressed = panel.button3_style;
  for (WidgetStyle* style : {&widget.style_normal, &widget.style_hover, &widget.style_disabled, &widget.style_pressed})
    style->font_size = font_size;
}

void MakeWidget(PanelWidget& widget, SkinPanel& panel, WidgetKind kind, RectF rect, float font_size,
                std::u16string_view text, WidgetCallback callback, bool visible) {
  widget.kind = kind;
  widget.rect = rect;
  SetStyles(widget, panel, font_size);
  CopyToField(text, widget.text, kWidgetTextLength);
  widget.callback = callback;
  widget.visible = visible;
  AddWidget(panel, widget);
}

void MakeLabel(PanelLabel& label, SkinPanel& panel, RectF rect, float font_size, std::u16string_view text,
               bool visible) {
  label.style = panel.text_style;
  label.style.font_size = font_size;
  label.rect = rect;
  CopyToField(text, label.text, kLabelTextLength);
  label.visible = visible;
  AddLabel(panel, label);
}

void MakeTranslucent(PanelWidget& widget, const SkinPanel& panel) {
  // Keeps the panel fill's colour bits and sets the top (alpha) byte to 0x20. For example,
  // 0xFF336699 becomes 0x20336699.
  widget.style_normal.fill = (panel.panel_style.fill & 0x00FFFFFFu) | 0x20000000u;
}

constexpr int32_t kMarkerColumnGroup = 1;

// The top-bar widgets come first, then the markers in their own group, then the settings below.
// The update widget joins only when it was created.
std::vector<FocusStop> MainFocusOrder(MainPanelWidgets& main) {
  std::vector<FocusStop> order;
  for (PanelWidget* widget : {&main.profiles, &main.language, &main.minimise, &main.close})
    order.push_back({widget, 0});
  for (PanelWidget& marker : main.markers) order.push_back({&marker, kMarkerColumnGroup});
  for (PanelWidget* widget : {&main.reset, &main.left_hand, &main.slowdown, &main.modifier, &main.model_list})
    order.push_back({widget, 0});
  if (main.has_check_for_updates) order.push_back({&main.check_for_updates, 0});
  return order;
}

}  // namespace

void AddMainWidgets(MainPanelWidgets& main, const MainWidgetHandlers& handlers, const MainPanelState& state) {
  SkinPanel& panel = main.panel;
  const Lengths l(panel);
  const float bar_top = static_cast<float>(panel.bottom_bar.top);
  const float bar_height = static_cast<float>(panel.bottom_bar.bottom - panel.bottom_bar.top);
  // Truncated to whole pixels. A bottom bar 60 high gives c = 39, which sizes the model list and
  // the top-bar texts.
  const float c = static_cast<float>(static_cast<int>(bar_height * 0.66f));

  // Close and minimise are squares of 1.2f at the top right. With f = 20 and right = 1000, close
  // starts at x = 968 and minimise at x = 928.
  MakeWidget(main.close, panel, WidgetKind::kClose, {l.right - 4 - 1.4f * l.f, 0.3f * l.f, 1.2f * l.f, 1.2f * l.f}, l.f,
             {}, handlers.hide_or_minimise, true);
  main.close.no_outline = true;
  MakeWidget(main.minimise, panel, WidgetKind::kMinimise,
             {l.right - 8 - 3.2f * l.f, 0.3f * l.f, 1.2f * l.f, 1.2f * l.f}, l.f, {}, handlers.hide_or_minimise, true);
  main.minimise.no_outline = true;

  // Centred vertically in the bottom bar and hidden until shown elsewhere.
  MakeWidget(main.model_list, panel, WidgetKind::kPushButton,
             {20 * l.s, bar_top + (bar_height - c) / 2, static_cast<float>(static_cast<int>(40 * l.s + 4.2f * c)), c},
             0.55f * c, LanguageText(u"model list"), handlers.open_model_menu, false);
  main.model_list.align = TextAlign::kCenter;
  MakeWidget(main.reset, panel, WidgetKind::kPushButton,
             {l.right - 120 * l.s - 8 * l.g, l.bottom - 250 * l.s, 60 * l.s + 8 * l.g, 100 * l.s},
             static_cast<float>(l.g), LanguageText(u"reset"), handlers.reset, false);
  main.reset.align = TextAlign::kCenter;

  for (int i = 0; i < kMarkerCount; ++i) {
    PanelWidget& marker = main.markers[i];
    // user_value carries the marker's index to the shared open_function_menu handler.
    marker.user_value = i;
    // Rows are 1.75n apart. At s = 1, marker 2 starts at y = 260 + 2 * 100 * 1.75 = 610.
    MakeWidget(marker, panel, WidgetKind::kPushButton,
               {l.column_x, 260 * l.s + i * l.n * 1.75f, static_cast<float>(l.w), static_cast<float>(l.n)},
               static_cast<float>(l.g), {}, handlers.open_function_menu, false);
  }

  MakeWidget(main.left_hand, panel, WidgetKind::kCheckBox,
             {l.column_x, l.global_y + l.n, 20.0f * l.g + 60 * l.s, 0.8f * l.n}, static_cast<float>(l.g),
             LanguageText(u"left hand"), handlers.left_hand, true);
  main.left_hand.checked = state.buttons_swapped;

  // Placed 9f to the left of minimise. Profiles and the update widget are then placed from this
  // rect.
  const RectF language_rect{main.minimise.rect.x - 9 * l.f, 0.18f * l.f, 7.2f * l.f, 1.44f * l.f};
  MakeWidget(main.language, panel, WidgetKind::kPushButton, language_rect, 0.5f * c, LanguageText(u"language name"),
             handlers.open_language_menu, true);
  main.language.align = TextAlign::kCenter;
  MakeTranslucent(main.language, panel);

  const float profiles_width = 9.0f * l.f;
  MakeWidget(main.profiles, panel, WidgetKind::kPushButton,
             {language_rect.x - 5 - profiles_width, language_rect.y, profiles_width, language_rect.height}, 0.5f * c,
             LanguageText(u"all programs"), handlers.open_profile_menu, true);
  main.profiles.align = TextAlign::kCenter;
  // A program's name can be longer than the widget is wide.
  main.profiles.ellipsis = true;
  MakeTranslucent(main.profiles, panel);

  MakeWidget(main.slowdown, panel, WidgetKind::kCheckBox,
             {l.column_x, l.global_y + 2.0f * l.n, 20.0f * l.g + 60 * l.s, 0.8f * l.n}, static_cast<float>(l.g),
             LanguageText(u"slowdown enable"), handlers.slowdown, true);

  // The x here is only a start. PlaceModifierWidget moves it behind the slowdown box's measured
  // text, and remeasure marks its text for measuring.
  MakeWidget(main.modifier, panel, WidgetKind::kPushButton,
             {l.column_x + 200, l.global_y + 2.1f * l.n, 5.0f * l.g + 10 * l.s, 0.66f * l.n}, 0.8f * l.g,
             ModifierText(state.slowdown_modifier), handlers.capture_modifier, true);
  main.modifier.remeasure = true;

  main.has_check_for_updates = state.has_update_url;
  if (state.has_update_url) {
    // Same row and size as the language widget, one width plus 5 to its left. It starts hidden.
    MakeWidget(main.check_for_updates, panel, WidgetKind::kPushButton,
               {language_rect.x - language_rect.width - 5, language_rect.y, language_rect.width, language_rect.height},
               0.5f * c, LanguageText(u"check for updates"), handlers.open_update_page, false);
    main.check_for_updates.align = TextAlign::kCenter;
    MakeTranslucent(main.check_for_updates, panel);
  }

  for (int i = 0; i < kMarkerCount; ++i) {
    const RectF& marker = main.markers[i].rect;
    // q is 0.8 of the marker's font size. With g = 44, q = 35.2, and the right-aligned number's
    // box ends 0.6q = 21.12 left of the marker.
    const float q = 0.8f * main.markers[i].style_normal.font_size;
    PanelLabel& label = main.marker_numbers[i];
    label.align_h = TextAlign::kFar;
    label.align_v = TextAlign::kCenter;
    MakeLabel(label, panel, {marker.x - 12 * q, marker.y, 11.4f * q, marker.height}, q,
              Utf8ToUtf16(std::to_string(i + 1)), false);
  }
  // Sits one 1.2n row above the first marker's top.
  MakeLabel(main.button_setting_heading, panel,
            {l.column_x, 260 * l.s - 1.2f * l.n, static_cast<float>(l.w), static_cast<float>(l.n)}, 1.2f * l.g,
            LanguageText(u"button setting"), false);
  MakeLabel(main.global_setting_heading, panel,
            {l.column_x, l.global_y, static_cast<float>(l.w), static_cast<float>(l.n)}, 1.2f * l.g,
            LanguageText(u"global setting"), true);
  // Built last, after has_check_for_updates is known, because the order includes that widget only
  // when it exists.
  main.focus.order = MainFocusOrder(main);
}

void RescaleMainPanel(MainPanelWidgets& main, const MainWidgetHandlers& handlers, const PanelRect& client, float scale,
                      float font_size) {
  struct KeptWidget {
    PanelWidget* widget;
    std::u16string text;
    bool visible;
    bool checked;
  };
  struct KeptLabel {
    PanelLabel* label;
    std::u16string text;
    bool visible;
  };
  SkinPanel& panel = main.panel;
  std::vector<KeptWidget> widgets;
  // The snapshot is taken before AddMainWidgets resets each text to its language default and each
  // visibility to its start value.
  for (PanelWidget* w : panel.widgets) widgets.push_back({w, w->text, w->visible, w->checked});
  std::vector<KeptLabel> labels;
  for (PanelLabel* l : panel.labels) labels.push_back({l, l->text, l->visible});

  RescalePanel(panel, client, scale, font_size);
  panel.title_bar.left = kAutoLayoutBars;
  LayoutBars(panel);
  // The modifier widget's text is among the kept ones.
  AddMainWidgets(main, handlers, {main.left_hand.checked, 0, main.has_check_for_updates});
  for (const KeptWidget& kept : widgets) {
    CopyToField(kept.text, kept.widget->text, kWidgetTextLength);
    kept.widget->visible = kept.visible;
    kept.widget->checked = kept.checked;
  }
  for (const KeptLabel& kept : labels) {
    CopyToField(kept.text, kept.label->text, kLabelTextLength);
    kept.label->visible = kept.visible;
  }
  // The update widget ends hidden, whatever it was before the rescale.
  main.check_for_updates.visible = false;
  // The widgets copied the blocks; high contrast colours each state.
  if (panel.high_contrast) ApplyHighContrast(panel, *panel.high_contrast);
}

void PlaceModifierWidget(MainPanelWidgets& main) {
  // For example, slowdown at x = 100 with measured width 300 and height 40 gives 100 + 300 + 44 =
  // 444.
  main.modifier.rect.x = main.slowdown.rect.x + main.slowdown.measured_width + main.slowdown.rect.height * 1.1f;
}

// The hot widget is tested before the focused one, so the pointer wins over the keyboard. The
// result is -1 when neither is a marker.
int LitMarkerWidget(const MainPanelWidgets& main) {
  const PanelWidget* focused = ShownFocus(main.focus);
  for (const PanelWidget* widget : {static_cast<const PanelWidget*>(main.panel.hot), focused}) {
    for (int i = 0; i < kMarkerCount; ++i)
      if (widget == &main.markers[i]) return i;
  }
  return -1;
}

MainPanelWidgets* MainPanel() { return main_panel.load(); }
void SetMainPanel(MainPanelWidgets* main) { main_panel.store(main); }

}  // namespace tessaro
