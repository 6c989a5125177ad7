/*
 * Opens a session by creating the event window first and then either the real-PC backend or, when
 * a scenario is given, the simulation backend with its control server. Both backends get the
 * window as the EventSink in Start, so the window must exist before either one starts. Teardown
 * ends the control channel before it stops the backend and closes the window.
 */
#include "vxlib/exports/session_win.h"

#include <string>
#include <string_view>

#include "vxlib/real_pc/backend_win.h"
#include "vxlib/real_pc/crash_guard_win.h"
#include "vxlib/simulation/control_handler.h"
#include "vxlib/simulation/scenario_file_win.h"

namespace vxlib {

namespace {

std::string ToUtf8(std::u16string_view text) {
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  // The first call measures the UTF-8 length; if it fails, n is 0 and the result is an empty
  // string.
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide, length, out.data(), n, nullptr, nullptr);
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::u16string out(n > 0 ? n : 0, u'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), length, reinterpret_cast<wchar_t*>(out.data()), n);
  return out;
}

}  // namespace

std::unique_ptr<Session> Session::Open(VX_CALLBACK callback, std::span<const VX_FILTER_DEF> filters,
                                       const LibrarySettings& settings) {
  auto window = EventWindow::Create(callback);
  if (!window) return nullptr;
  if (!ScenarioGiven()) {
    std::unique_ptr<Session> session(
        new Session(std::move(window), std::make_unique<RealBackend>(crash_guard::Held())));
    session->backend_->Start(filters, *session->window_);
    return session;
  }
  auto sim = std::make_unique<SimBackend>(LoadScenarioDevices());
  // This reference stays valid after sim is moved into the session, so the control handler can
  // still reach the simulation's own interface.
  SimBackend& served = *sim;
  std::unique_ptr<Session> session(new Session(std::move(window), std::move(sim)));
  served.Start(filters, *session->window_);
  // Without its channel the simulation still serves the program.
  session->control_ = ControlServer::Start([sim = &served, &settings](std::string_view line) {
    return HandleControlLine(line, *sim, settings, {ToUtf8, FromUtf8});
  });
  return session;
}

Session::Session(std::unique_ptr<EventWindow> window, std::unique_ptr<Backend> backend)
    : window_(std::move(window)), backend_(std::move(backend)) {}

Session::~Session() {
  // The channel's thread ends first, because its handler uses the simulation backend that this
  // session still owns.
  control_.reset();
  Stop();
}

void Session::Stop() {
  backend_->Stop();
  window_->Close();
}

}  // namespace vxlib
