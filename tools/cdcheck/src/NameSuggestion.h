// "Did you mean ...?": the known name nearest to a misspelt one, by the
// number of letters typed wrong (left out, added, replaced or swapped with
// the next), without regard to case.
#pragma once

#include <string>
#include <vector>

// The nearest of `names` when it is close enough to be what was meant, else
// the empty text. Of equally near names the first counts.
std::string NearestName(const std::string& word, const std::vector<std::string>& names);

// The edits that turn one text into the other (optimal string alignment).
int EditDistance(const std::string& a, const std::string& b);
