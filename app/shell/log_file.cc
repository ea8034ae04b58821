#include "app/shell/log_file.h"

#include "morse/resolve_path.h"

namespace kivo::app {

std::string LogFilePath() { return morse::ResolvePath(kLogFileName); }

}  // namespace kivo::app
