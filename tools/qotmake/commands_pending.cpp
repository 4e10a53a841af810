// show is not written yet; it says so.
#include <ostream>

#include "commands.h"

namespace qotmake {
int RunShow(const ShowArguments&, std::ostream&, std::ostream& err) {
  err << "qotmake: show is not available in this version\n";
  return ExitUsage;
}
}  // namespace qotmake
