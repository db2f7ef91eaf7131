// A text table of one language.
#include <string>
#include <unordered_map>

#include "core/LocalizationManager.h"
#include "fuzz/FuzzInput.h"

// The table is local, so each input starts with an empty one and inherits no entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::unordered_map<int, std::string> table;
    LocalizationManager::ParseTable(fuzz::Text(data, size), table);
    return 0;
}
