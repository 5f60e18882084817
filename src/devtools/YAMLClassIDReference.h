#pragma once
// The class name of a header's class id: the id as decimal text, matched
// exactly ("04" and " 4" are not "4"). Unknown ids give "None".

#include <string>
#include <string_view>

class YAMLClassIDReference {
 public:
  static std::string GetClassIDReference(std::string_view id);
};
