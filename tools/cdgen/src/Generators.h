// The generators that asset lines name: each turns its parameters into the bytes of one file.
#pragma once

#include "AssetList.h"
#include "ByteWriter.h"
#include "GeneratorParams.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace cdgen {

class Canvas;

// Pages that buttons and checks are drawn over, made once per theme and size.
class BackdropCache {
public:
    BackdropCache();
    ~BackdropCache();
    const Canvas& page(const std::string& theme, int width, int height);

private:
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<Canvas>> pages_;
};

struct Generator {
    std::string name;
    std::string summary;
    std::vector<ParamRule> params;
    Bytes (*make)(const GeneratorParams& params, BackdropCache& backdrops);
};

const std::vector<Generator>& generatorTable();

// The file of one asset line. Throws AssetListError (with the entry's line) for an unknown generator or a
// bad parameter.
Bytes generateAsset(const AssetEntry& entry, BackdropCache& backdrops);

} // namespace cdgen
