#include "core/message_sink.h"

#include <cstdio>
#include <utility>

#include "core/cp1251.h"

namespace {

void WriteToStandardError(const std::string& text, const std::string& caption, unsigned) {
  std::fprintf(stderr, "%s: %s\n", Cp1251ToUtf8(caption).c_str(), Cp1251ToUtf8(text).c_str());
}

MessageSink& InstalledSink() {
  static MessageSink sink = WriteToStandardError;
  return sink;
}

}  // namespace

MessageSink SetMessageSink(MessageSink sink) {
  MessageSink previous = std::move(InstalledSink());
  InstalledSink() = sink ? std::move(sink) : MessageSink(WriteToStandardError);
  return previous;
}

void ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  // A copy, so that a sink that replaces itself while it runs stays alive.
  MessageSink sink = InstalledSink();
  sink(text, caption, flags);
}
