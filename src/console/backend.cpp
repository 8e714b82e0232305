/*
 * Hands out the installed back end or a silent default, and plays scripted keys from one queue
 * that reads and polls both take from the front.
 */
#include "console/backend.hpp"

#include "console/errors.hpp"

namespace console {
namespace {

MemoryBackend silentBackend;
Backend* active = nullptr;

}  // namespace

Backend& ActiveBackend() {
  return active ? *active : silentBackend;
}

void SetBackend(Backend* backend) {
  active = backend;
}

KeyPress MemoryBackend::ReadKey() {
  if (keys_.empty()) {
    // An ending signal waits until the queue is empty, so keys already scripted are delivered
    // first.
    if (endingSignal_ != 0) throw EndingSignal{endingSignal_};
    throw ScriptEnded();
  }
  KeyPress k = keys_.front();
  keys_.pop_front();
  ++keysRead_;
  return k;
}

bool MemoryBackend::TakeWaitingKey(KeyPress key) {
  if (keys_.empty()) {
    if (endingSignal_ != 0) throw EndingSignal{endingSignal_};
    return false;
  }
  if (!(keys_.front() == key)) return false;
  keys_.pop_front();
  ++keysRead_;
  return true;
}

}  // namespace console
