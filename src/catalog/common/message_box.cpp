#include "catalog/common/message_box.h"

#include <atomic>
#include <memory>
#include <utility>

namespace tessaro {
namespace {

using Texts = std::vector<std::u16string>;

// Plain values only: the MinGW runtime runs the destructors of thread-local
// objects at thread exit after it has freed their storage. The held texts
// exist only while a hold has any.
thread_local int hold_depth = 0;
thread_local Texts* held = nullptr;

std::atomic<MessageSink> message_sink{nullptr};

void Show(std::u16string_view text) {
  if (const MessageSink sink = message_sink.load()) {
    sink(text);
  } else {
    platform::ShowMessageBox(text);
  }
}

}  // namespace

void SetMessageSink(MessageSink sink) { message_sink.store(sink); }

void ShowMessage(std::u16string_view text) {
  if (hold_depth == 0) {
    Show(text);
    return;
  }
  if (!held) held = new Texts;
  held->emplace_back(text);
}

MessageHold::MessageHold() { ++hold_depth; }

MessageHold::~MessageHold() {
  if (--hold_depth > 0) return;
  const std::unique_ptr<Texts> texts(std::exchange(held, nullptr));
  if (texts)
    for (const std::u16string& text : *texts) Show(text);
}

}  // namespace tessaro
