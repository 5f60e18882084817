#pragma once
// One user of a leaderboard.

#include <string>

struct UserGraph {
  std::string userID;
  int platform = 0;
  std::string nickName;
  std::string imageUrl;
};
