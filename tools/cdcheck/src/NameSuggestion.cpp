// The nearest known name.
#include "NameSuggestion.h"

#include <algorithm>
#include <cctype>

namespace {

// How many letters may be wrong: one in a short name, more in a long one.
int Tolerance(size_t length) {
    if (length < 5)
        return 1;
    if (length < 12)
        return 2;
    return 3;
}

} // namespace

int EditDistance(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    const size_t m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (size_t i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    auto same = [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    };
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            const int cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

std::string NearestName(const std::string& word, const std::vector<std::string>& names) {
    std::string best;
    int bestDistance = Tolerance(word.size()) + 1;
    for (const std::string& name : names) {
        const int distance = EditDistance(word, name);
        if (distance < bestDistance && distance <= Tolerance(std::max(word.size(), name.size()))) {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}
