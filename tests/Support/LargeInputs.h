// Large but valid outside texts, for the tests and benchmarks of reading: a level file of many pieces, a
// remote-values file of many keys, and save records with a long coin history or a member of many keys.
#pragma once

#include <string>

#include "Platform/Json/Json.h"

namespace TestSupport::LargeInputs {

inline constexpr const char* SAVE_STAMP = "2026-03-14T12:00:00.0000000+01:00";

// A level file of `pieces` two-cell pieces, one row of them after another, each heading right.
inline std::string LevelFile(int pieces) {
  const int width = 200;
  const int height = (pieces * 2 + width - 1) / width;
  std::string arrows;
  for (int i = 0; i < pieces; ++i) {
    const int tail = i * 2, head = tail + 1;
    const int x = head % width, y = head / width;
    if (i > 0) arrows += ",";
    arrows += "{\"Dx\":1,\"Dy\":0,\"X\":" + std::to_string(x) + ",\"Y\":" + std::to_string(y) + ",\"Indices\":[" +
              std::to_string(head) + "," + std::to_string(tail) + "],\"BendCount\":0,\"fixedColor\":-1}";
  }
  return "{\"XSize\":" + std::to_string(width) + ",\"YSize\":" + std::to_string(height) + ",\"Arrows\":[" + arrows + "]}";
}

// A remote-values file whose "values" holds `keys` keys "k0", "k1", ... each with a one-digit number:
// 90,000 keys make 0.98 MB.
inline std::string RemoteValues(int keys) {
  std::string text = "{\"values\":{";
  for (int i = 0; i < keys; ++i) {
    if (i > 0) text += ",";
    text += "\"k" + std::to_string(i) + "\":" + std::to_string(i % 10);
  }
  return text + "}}";
}

// The player's container text at level 12 with `transactions` coin-history entries and, when `unusedKeys` is
// above 0, a member the player record does not know holding that many keys.
inline std::string PlayerText(int transactions, int unusedKeys = 0) {
  std::string text = "{\"currentLevel\":12,\"coinInfo\":{\"earnedCoin\":" + std::to_string(25LL * transactions) +
                     ",\"purchasedCoin\":0,\"spentCoin\":0,\"transactionHistory\":[";
  for (int i = 0; i < transactions; ++i) text += i > 0 ? ",{\"value\":25,\"isEarned\":true,\"description\":\"Win\"}"
                                                       : "{\"value\":25,\"isEarned\":true,\"description\":\"Win\"}";
  text += "]},\"dayAndSession\":{\"dayCount\":3,\"sessionCount\":9}";
  if (unusedKeys > 0) {
    text += ",\"unusedMember\":{";
    for (int i = 0; i < unusedKeys; ++i) text += (i > 0 ? ",\"u" : "\"u") + std::to_string(i) + "\":" + std::to_string(i % 10);
    text += "}";
  }
  return text + "}";
}

// The stored record around one container text, as the save system writes it: about 56 bytes for each coin
// transaction, so a million make a 56 MB record.
inline std::string SaveRecord(const std::string& playerText) {
  Platform::Json::Value record = Platform::Json::Value::object();
  record["saveTimeStamp"] = SAVE_STAMP;
  record["serializableObjectDatas"] = Platform::Json::Value::array({playerText});
  return Platform::Json::Dump(record);
}

}  // namespace TestSupport::LargeInputs
