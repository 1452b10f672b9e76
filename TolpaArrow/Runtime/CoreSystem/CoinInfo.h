// The coin ledger: earned, purchased and spent counters with the full transaction history.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/CoreSystem/Transaction.h"

namespace TolpaArrow {

// Counters and values are 64-bit and every sum saturates, so no stored value can make the ledger overflow.
class CoinInfo {
 public:
  std::int64_t earnedCoin = 0;
  std::int64_t purchasedCoin = 0;  // coins of transactions not earned
  std::int64_t spentCoin = 0;      // 0 or below
  std::vector<Transaction> transactionHistory;  // oldest first, never trimmed
  // The ledger and the screen object that caused the change (borrowed for the call), or none. Not saved.
  Engine::Event<const CoinInfo&, const Engine::Object*> OnCoinUpdated;

  std::int64_t TotalCoin() const;

  void AddCoin(const Transaction& transaction, const Engine::Object* source = nullptr);
  // A positive value is spent as its negation (with a warning); false, changing nothing, when the total
  // would fall below 0.
  bool SpendCoin(const Transaction& transaction);
  // Makes the total `value` with one transaction "Set coin explicitly"; a negative value is refused.
  void SetCoinExplicitly(std::int64_t value);
  // Counters to 0 and the history emptied, without a callback.
  void Reset();
  void InvokeOnCoinUpdated(const Engine::Object* source);
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::CoinInfo> {
  using T = TolpaArrow::CoinInfo;
  static constexpr auto members =
      std::make_tuple(Field("earnedCoin", &T::earnedCoin), Field("purchasedCoin", &T::purchasedCoin),
                      Field("spentCoin", &T::spentCoin), Field("transactionHistory", &T::transactionHistory),
                      Property("TotalCoin", &T::TotalCoin));
};
