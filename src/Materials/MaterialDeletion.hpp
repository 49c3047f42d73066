#pragma once

#include <map>
#include <string>
#include <vector>

namespace vinra {

// Deletes the surface materials of these names with one host call, in the order of
// the names; names without a material are skipped. Every element's place that holds
// one of them first holds its replacement (removed name to replacing name), or none
// (see ReplaceMaterialUses). A failed deletion throws TesselException naming the
// host's error.
// The material that finally takes the places of one replaced by `by`: `by`, or, when
// `by` is replaced on its way out too (a key of replacements), its replacement, and so
// on (a loop ends where it began).
const std::u16string& LastReplacement(const std::u16string& by,
                                      const std::map<std::u16string, std::u16string>& replacements);

void DeleteRemovedMaterials(const std::vector<std::u16string>& removedMaterialNames,
                            const std::map<std::u16string, std::u16string>& replacements = {});

}  // namespace vinra
