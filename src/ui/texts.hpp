// The texts of one run of the program: the message table and the help pages, loaded at start-up
// and shown by every screen.
#pragma once

#include "base/message_numbers.hpp"
#include "base/text.hpp"
#include "ui/help.hpp"
#include "ui/messages.hpp"

namespace ui {

struct Texts {
  MessageTable messages;
  HelpPages help;
  /// Message n (1-120); an empty text for other numbers.
  const base::Text<80>& Message(msg::Number n) const { return messages[n]; }
};

}  // namespace ui
