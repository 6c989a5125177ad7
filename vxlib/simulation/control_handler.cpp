/*
 * Parses one control line as JSON, checks the command object field by field, and turns it into a
 * call on SimBackend, answering with a JSON object that has "ok". Numbers go through
 * ReadWholeNumber, so each numeric field may be a JSON integer or "0x" hex text within the range
 * given at the call. A parse failure, a bad field or a refused call becomes an
 * {"ok":false,"error":...} reply. A std::exception raised while handling becomes "internal error".
 */
#include "vxlib/simulation/control_handler.h"

#include <cstdint>
#include <optional>
#include <string>

#include "vxlib/simulation/json_number.h"

namespace vxlib {

namespace {

nlohmann::json Error(const char* text) { return {{"ok", false}, {"error", text}}; }

// Maps each SimResult to its reply; the trailing return answers any value outside the enum's named
// ones.
nlohmann::json Reply(SimResult result) {
  switch (result) {
    case SimResult::kOk:
      return {{"ok", true}};
    case SimResult::kNotRunning:
      return Error("library not running");
    case SimResult::kHandleInUse:
      return Error("handle in use");
    case SimResult::kNoSuchDevice:
      return Error("no such device");
  }
  return Error("internal error");
}

// A missing key gives nullopt, just like a bad value: unlike the fallback form of ReadWholeNumber,
// there is no default here.
std::optional<int64_t> Required(const nlohmann::json& command, const char* key, int64_t min, int64_t max) {
  const auto it = command.find(key);
  if (it == command.end()) return {};
  return ReadWholeNumber(*it, min, max);
}

// true/false, or a number that is true when not 0 (as the event record has it).
std::optional<bool> RequiredFlag(const nlohmann::json& command, const char* key) {
  const auto it = command.find(key);
  if (it == command.end()) return {};
  if (it->is_boolean()) return it->get<bool>();
  // Example: "down": 1 or "0x1" gives true and 0 gives false; a fraction or another text gives
  // nullopt.
  const auto number = ReadWholeNumber(*it, INT32_MIN, INT32_MAX);
  if (!number) return {};
  return *number != 0;
}

// The event a command asks for; only the kinds that the channel may cause
// on its own (device changes come from plug and unplug).
std::optional<PendingEvent> EventOf(const nlohmann::json& command) {
  // Only the kinds below are accepted. Device arrival and removal are refused here, since Plug and
  // Unplug post them together with the change to the list.
  const auto kind = Required(command, "kind", INT32_MIN, INT32_MAX);
  if (!kind) return {};
  switch (*kind) {
    case VX_EVENT_DEVICE_CHANGED:
      return PendingEvent::Plain(VX_EVENT_DEVICE_CHANGED);
    case VX_EVENT_WINDOW_ACTIVATED: {
      // The window is carried as a 64-bit value; the range refuses negative numbers.
      const auto window = Required(command, "window", 0, INT64_MAX);
      if (!window) return {};
      return PendingEvent::WindowActivated(static_cast<uint64_t>(*window));
    }
    case VX_EVENT_STATE_CHANGED: {
      const auto state = Required(command, "state", INT32_MIN, INT32_MAX);
      if (!state) return {};
      return PendingEvent::StateChanged(static_cast<int32_t>(*state));
    }
    case VX_EVENT_KEY_INPUT: {
      // All three fields must be present and valid; any missing or bad one refuses the whole
      // event.
      const auto vk = Required(command, "vk", 0, INT32_MAX);
      const auto scan = Required(command, "scan", 0, INT32_MAX);
      const auto down = RequiredFlag(command, "down");
      if (!vk || !scan || !down) return {};
      return PendingEvent::KeyInput(static_cast<int32_t>(*vk), static_cast<int32_t>(*scan), *down);
    }
    default:
      return {};
  }
}

// A button event a command names: "button" one of right, middle, back,
// forward with "edge" down or up, or tilt_left or tilt_right (a step).
std::optional<ButtonEvent> ButtonEventOf(const nlohmann::json& command) {
  // A missing or non-string key reads as empty text, which matches no button or edge below.
  const auto text = [&](const char* key) {
    const auto it = command.find(key);
    return it != command.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const std::string button = text("button");
  // Tilts are single wheel steps with no down or up, so their edge is not read.
  if (button == "tilt_left") return ButtonEvent{Button::kTiltLeft, Edge::kNotch};
  if (button == "tilt_right") return ButtonEvent{Button::kTiltRight, Edge::kNotch};
  const std::string edge = text("edge");
  if (edge != "down" && edge != "up") return {};
  const Edge e = edge == "down" ? Edge::kDown : Edge::kUp;
  if (button == "right") return ButtonEvent{Button::kRight, e};
  if (button == "middle") return ButtonEvent{Button::kMiddle, e};
  if (button == "back") return ButtonEvent{Button::kBack, e};
  if (button == "forward") return ButtonEvent{Button::kForward, e};
  return {};
}

nlohmann::json Handle(const nlohmann::json& command, SimBackend& sim, const LibrarySettings& settings,
                      const TextCodec& codec) {
  if (!command.is_object()) return Error("not a JSON object");
  const auto cmd = command.find("cmd");
  if (cmd == command.end() || !cmd->is_string()) return Error("missing cmd");
  const auto& name = cmd->get_ref<const std::string&>();
  if (name == "plug") {
    const auto device = command.find("device");
    // ParseDevice applies the scenario file's rules, so an unknown key or an out-of-range number
    // refuses the device.
    auto parsed = device == command.end() ? std::nullopt : ParseDevice(*device);
    if (!parsed) return Error("bad device");
    return Reply(sim.Plug(std::move(*parsed)));
  }
  if (name == "unplug") {
    // The range keeps the cast to uint32_t exact.
    const auto handle = Required(command, "handle", 0, UINT32_MAX);
    if (!handle) return Error("bad handle");
    return Reply(sim.Unplug(static_cast<uint32_t>(*handle)));
  }
  if (name == "event") {
    auto event = EventOf(command);
    if (!event) return Error("bad event");
    return Reply(sim.Inject(std::move(*event)));
  }
  if (name == "foreground") {
    const auto program = command.find("program");
    if (program == command.end() || !program->is_string()) return Error("bad program");
    // The text arrives as UTF-8 and is converted with the codec; SimButtons then reduces it to a
    // file name.
    sim.SetForeground(codec.from_utf8(program->get_ref<const std::string&>()));
    return {{"ok", true}};
  }
  if (name == "button") {
    const auto event = ButtonEventOf(command);
    // Without a handle: a device that is not listed.
    const std::optional<int64_t> handle =
        command.contains("handle") ? Required(command, "handle", 0, UINT32_MAX) : std::optional<int64_t>(0);
    // A handle that is present but bad fails here; a missing handle was taken as 0, the unlisted
    // device.
    if (!event || !handle) return Error("bad button");
    SimPress press;
    const SimResult result = sim.Press(static_cast<uint32_t>(*handle), *event, press);
    // Refusals from Press, such as not running or an unlisted handle, reply as the other commands
    // do, without the press fields.
    if (result != SimResult::kOk) return Reply(result);
    // A successful reply always has profile and function; each is JSON null when the press selects
    // none.
    return {{"ok", true},
            {"swallowed", press.swallowed},
            {"profile", press.profile ? nlohmann::json(codec.to_utf8(*press.profile)) : nlohmann::json()},
            {"function", press.function ? FunctionToJson(*press.function, codec.to_utf8) : nlohmann::json()}};
  }
  if (name == "state") {
    // The state comes from two snapshots, the simulation's and the settings', each taken at its
    // own moment.
    auto reply = StateReport(sim.Snapshot(), settings.Snapshot(), codec.to_utf8);
    reply["ok"] = true;
    return reply;
  }
  return Error("unknown cmd");
}

}  // namespace

std::string HandleControlLine(std::string_view line, SimBackend& sim, const LibrarySettings& settings,
                              const TextCodec& codec) {
  try {
    // With exceptions off, a syntax error yields a discarded value instead of a throw.
    const auto command = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (command.is_discarded()) return Error("not JSON").dump();
    // dump(-1) writes compact JSON with newlines escaped, so the reply stays one line. The replace
    // handler substitutes invalid UTF-8 in strings instead of throwing.
    return Handle(command, sim, settings, codec).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception&) {
    // Any std::exception raised while handling, such as from allocation, still gets a reply line.
    return Error("internal error").dump();
  }
}

}  // namespace vxlib
