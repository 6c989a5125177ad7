/*
 * Runs one thread that serves a single-instance named pipe. The thread waits for a client, answers
 * each newline-ended command line with the handler's reply line, and after a disconnect or error
 * waits for the next client. The connect, reads and writes are all overlapped on one event and
 * finished through Finish. Finish also waits on the stop event, so the destructor can end a
 * blocked wait and join.
 */
#include "vxlib/simulation/control_server_win.h"

namespace vxlib {

std::wstring ControlServer::PipeName(DWORD process_id) {
  // Example: process 1234 serves \\.\pipe\vxlib-sim-1234, so a client that knows the process id
  // can find its pipe.
  return L"\\\\.\\pipe\\vxlib-sim-" + std::to_wstring(process_id);
}

std::unique_ptr<ControlServer> ControlServer::Start(Handler handler) {
  // FILE_FLAG_FIRST_PIPE_INSTANCE makes creation fail when the name is already in use. The single
  // instance allows one client at a time, and remote clients are rejected.
  UniqueHandle pipe(CreateNamedPipeW(PipeName(GetCurrentProcessId()).c_str(),
                                     PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                     PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                     4096, 4096, 0, nullptr));
  // Manual reset: once set, the stop event stays set, so every later check in Run and Finish sees
  // it.
  UniqueHandle stop(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!pipe || !stop) return nullptr;
  std::unique_ptr<ControlServer> server(new ControlServer(std::move(pipe), std::move(stop), std::move(handler)));
  // The I/O event is created in the constructor, and every overlapped wait depends on it.
  if (!server->io_event_) return nullptr;
  // The thread holds a raw pointer; the destructor joins it before any member is destroyed.
  server->thread_ = std::thread([s = server.get()] {
    try {
      s->Run();
    } catch (...) {
      // Out of memory while answering: the channel closes, the library
      // goes on.
    }
  });
  return server;
}

ControlServer::ControlServer(UniqueHandle pipe, UniqueHandle stop, Handler handler)
    : pipe_(std::move(pipe)),
      stop_(std::move(stop)),
      io_event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      handler_(std::move(handler)) {}

ControlServer::~ControlServer() {
  // Setting stop first makes a pending Finish cancel its operation and return, so the join cannot
  // block on a client.
  SetEvent(stop_.get());
  if (thread_.joinable()) thread_.join();
}

bool ControlServer::Finish(BOOL started, OVERLAPPED& overlapped, DWORD& bytes) {
  // A call that neither completed at once nor is pending has failed outright.
  if (!started && GetLastError() != ERROR_IO_PENDING) return false;
  const HANDLE waits[] = {stop_.get(), overlapped.hEvent};
  // Stop is listed first, so it wins when both events are signalled.
  if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
    // The operation writes into this frame's OVERLAPPED and buffer: it
    // must be over before the frame goes.
    CancelIoEx(pipe_.get(), &overlapped);
    GetOverlappedResult(pipe_.get(), &overlapped, &bytes, TRUE);
    return false;
  }
  return GetOverlappedResult(pipe_.get(), &overlapped, &bytes, FALSE) != 0;
}

void ControlServer::Run() {
  // Checks the stop event without waiting, before each new connection.
  while (WaitForSingleObject(stop_.get(), 0) == WAIT_TIMEOUT) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = io_event_.get();
    DWORD bytes = 0;
    const BOOL started = ConnectNamedPipe(pipe_.get(), &overlapped);
    // A client that came between creation and this call is connected
    // already.
    const bool connected = (!started && GetLastError() == ERROR_PIPE_CONNECTED) || Finish(started, overlapped, bytes);
    if (connected) Serve();
    // The single instance must be disconnected before ConnectNamedPipe can take the next client.
    DisconnectNamedPipe(pipe_.get());
  }
}

void ControlServer::Serve() {
  std::string pending;
  char buffer[4096];
  for (;;) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = io_event_.get();
    DWORD bytes = 0;
    const BOOL started = ReadFile(pipe_.get(), buffer, sizeof buffer, nullptr, &overlapped);
    // A failure or a zero-byte read ends this client.
    if (!Finish(started, overlapped, bytes) || bytes == 0) return;
    pending.append(buffer, bytes);
    size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      std::string_view line(pending.data(), end);
      // Lines may end with either CRLF or LF.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // Blank lines get no reply, and a failed write ends the client.
      if (!line.empty() && !WriteAll(handler_(line) + "\n")) return;
      pending.erase(0, end + 1);
    }
    // This is checked after all complete lines have been taken out, so only an unfinished line
    // longer than kMaxLine ends the connection.
    if (pending.size() > kMaxLine) return;
  }
}

bool ControlServer::WriteAll(std::string_view data) {
  while (!data.empty()) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = io_event_.get();
    DWORD bytes = 0;
    const BOOL started = WriteFile(pipe_.get(), data.data(), static_cast<DWORD>(data.size()), nullptr, &overlapped);
    // A partial write loops on the rest; a zero-byte write stops the loop, which would otherwise
    // spin.
    if (!Finish(started, overlapped, bytes) || bytes == 0) return false;
    data.remove_prefix(bytes);
  }
  return true;
}

}  // namespace vxlib
