#include "ui/display.hpp"

namespace ui {

DisplayState Display;

}  // namespace ui
