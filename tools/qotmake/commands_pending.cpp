// check, dump and show are not written yet; they say so.
#include <ostream>

#include "commands.h"

namespace qotmake {
namespace {
int NotYet(std::ostream& err, const char* what) {
  err << "qotmake: " << what << " is not available in this version\n";
  return ExitUsage;
}
}  // namespace
int RunCheck(const std::vector<std::string>&, std::ostream& err) { return NotYet(err, "check"); }
int RunDump(const std::string&, const std::optional<std::string>&, std::ostream&, std::ostream& err) {
  return NotYet(err, "dump");
}
int RunShow(const ShowArguments&, std::ostream&, std::ostream& err) { return NotYet(err, "show"); }
}  // namespace qotmake
