/*
 * Writes a built MarkerColumn into the main window's widgets and keeps, in function-local statics,
 * what the widgets cannot hold: each marker's assigned function and the skin pictures per shown
 * marker. RebuildMarkerColumn gathers the language texts, SelectedModel, the button settings and
 * the shown program's profile, builds the column (the empty one without a model), applies it and
 * restarts the repaint timer. MarkerMenuOf, MarkerFunction and MarkerPictures only read back what
 * the last ApplyMarkerColumn stored, so they describe the column as of that call.
 */
#include "shell/markers/column_apply.h"

#include "catalog/catalogues/function_catalogue.h"
#include "catalog/catalogues/language_table.h"
#include "catalog/common/utf.h"
#include "device/assignments/program_profiles.h"
#include "device/detection/device_detection.h"
#include "shell/dialog/main_window_state.h"
#include "shell/profiles/selection.h"
#include "ui/panel/high_contrast.h"

namespace tessaro {
namespace {

constexpr int kRepaintDelayMs = 100;

// Built on first use; ApplyMarkerColumn is its only writer and MarkerPictures hands out a
// reference to it.
MarkerPictureLists& Pictures() {
  static MarkerPictureLists pictures;
  return pictures;
}

// Indexed like main.markers; MarkerFunction reads it when a menu opens to preselect the current
// row.
std::array<std::optional<VX_FUNCTION_DEF>, kMarkerCount>& AssignedFunctions() {
  static std::array<std::optional<VX_FUNCTION_DEF>, kMarkerCount> functions;
  return functions;
}

// Where a marker widget keeps its menu.
enum MenuValue { kHidList, kExcludedType, kExclusionMask };

// Until a function catalogue names it.
constexpr std::u16string_view kDefaultFunctionName = u"Default";

// An empty name in the catalogue snapshot falls back to kDefaultFunctionName.
std::u16string DefaultFunctionName() {
  const std::u16string& name = FunctionCatalogueSnapshot()->default_function_name;
  return name.empty() ? std::u16string(kDefaultFunctionName) : name;
}

}  // namespace

void ApplyMarkerColumn(const MarkerColumn& column, MainPanelWidgets& main) {
  main.button_setting_heading.visible = column.heading_visible;
  main.reset.visible = column.reset_visible;
  // A hidden reset widget keeps its last position; reset_y is only meaningful when shown.
  if (column.reset_visible) main.reset.rect.y = column.reset_y;
  for (int i = 0; i < kMarkerCount; ++i) {
    const MarkerState& state = column.markers[i];
    PanelWidget& marker = main.markers[i];
    marker.visible = state.visible;
    // Only shown markers carry a rect, so a hidden marker keeps its old one.
    if (state.visible) marker.rect = state.rect;
    if (state.text) CopyToField(*state.text, marker.text, kWidgetTextLength);
    // Both colours are recomputed from the panel's current styles on every apply, so a marker that
    // stops being inherited gets the plain colour back instead of keeping the dimmed one.
    const uint32_t normal = main.panel.button_style.text;
    const uint32_t hover = main.panel.button_hover_style.text;
    marker.style_normal.text = state.inherited ? InheritedTextColor(main.panel, normal, false) : normal;
    marker.style_hover.text = state.inherited ? InheritedTextColor(main.panel, hover, true) : hover;
    // The menu goes into the widget's own user_ints slots, so MarkerMenuOf can read it back from
    // the widget alone.
    marker.user_ints[kHidList] = state.menu.hid_list;
    marker.user_ints[kExcludedType] = state.menu.excluded_type;
    marker.user_ints[kExclusionMask] = state.menu.exclusion_mask;
    AssignedFunctions()[i] = state.function;

    const MarkerLabelState& label_state = column.labels[i];
    PanelLabel& label = main.marker_numbers[i];
    label.visible = label_state.visible;
    if (label_state.y) label.rect.y = *label_state.y;
    if (label_state.height) label.rect.height = *label_state.height;
    if (label_state.text) CopyToField(*label_state.text, label.text, kLabelTextLength);
    if (label_state.font_size) label.style.font_size = *label_state.font_size;
  }
  MarkerPictureLists& pictures = Pictures();
  // Every one of the kMarkerCaptionCount entries is overwritten, so pictures of markers that no
  // longer show do not linger from an earlier column.
  for (int m = 0; m < kMarkerCaptionCount; ++m) {
    const int number = column.picture_numbers[m];
    pictures.normal[m] = PictureAt(main.panel.pictures.num, number);
    pictures.highlight[m] = PictureAt(main.panel.pictures.num_highlight, number);
  }
}

MarkerMenu MarkerMenuOf(const PanelWidget& marker) {
  return {marker.user_ints[kHidList], marker.user_ints[kExcludedType], marker.user_ints[kExclusionMask]};
}

const VX_FUNCTION_DEF* MarkerFunction(int marker) {
  // Out of range answers like an unassigned button: null.
  if (marker < 0 || marker >= kMarkerCount) return nullptr;
  const std::optional<VX_FUNCTION_DEF>& function = AssignedFunctions()[marker];
  return function ? &*function : nullptr;
}

void RebuildMarkerColumn(MainPanelWidgets& main, MainWindowControl& window) {
  const std::shared_ptr<const TextMap> language = LanguageTexts();
  const MarkerColumnTexts texts{*language, DefaultFunctionName()};
  const int32_t model_index = SelectedModel;
  const std::u16string profile = ShownProfile();
  // With no profile shown, the list widget names the "all programs" text instead.
  CopyToField(profile.empty() ? LanguageText(u"all programs") : profile, main.profiles.text, kWidgetTextLength);
  // A negative SelectedModel means no model is selected.
  if (model_index < 0) {
    ApplyMarkerColumn(BuildEmptyMarkerColumn(texts), main);
  } else {
    // The labels' base size is a fixed share of the markers' font size.
    const MarkerColumnLayout layout{UiScale, static_cast<float>(main.panel.client.right),
                                    0.8f * main.markers[0].style_normal.font_size, main.global_setting_heading.rect.y};
    // Profile entries are copied only when a program's profile is shown; otherwise null is passed
    // and the default assignments alone are used.
    const std::optional<ButtonSettingArray> entries = profile.empty() ? std::nullopt : CopyProfileEntries(profile);
    ApplyMarkerColumn(BuildMarkerColumn(Models().GetModel(model_index), CopyButtonSettingList(), texts, layout,
                                        entries ? &*entries : nullptr),
                      main);
  }
  // Painting is left to the window's timer rather than done here.
  window.RestartTimer(kRepaintTimer, kRepaintDelayMs);
}

const MarkerPictureLists& MarkerPictures() { return Pictures(); }

}  // namespace tessaro
