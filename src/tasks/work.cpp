#include "tasks/work.hpp"

namespace tasks {

WorkState Work;

}  // namespace tasks
