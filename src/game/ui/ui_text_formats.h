#pragma once
// The exact wording of the texts the displays write; integers in plain decimal, no grouping.
#include <cstdint>
#include <string>

#include "game/common/game_types.h"

namespace game {

/// The money alone: "1250".
std::string FormatMoney(std::int32_t money);
/// "Order {completed}/{overall}".
std::string FormatOrderCount(std::int32_t completed, std::int32_t overall);
/// "YOU WILL GET: {income}".
std::string FormatOrderIncome(std::int32_t income);
/// "Connected: {powered}/ {inOrder}", or "{powered}/ {inOrder}" with `onlyNumbers`.
std::string FormatOrderProgress(const OrderData& data, bool onlyNumbers);
/// The running profit: "Profit: +{profit}" from 0 up, "Profit: {profit}" below 0.
std::string FormatRunningProfit(std::int32_t profit);
/// "INCOME: {earned}".
std::string FormatSummaryIncome(std::int32_t earned);
/// "COSTS: {spent}".
std::string FormatSummaryCosts(std::int32_t spent);
/// The summary's profit: "+ {profit}" from 0 up, the bare integer below 0.
std::string FormatSummaryProfit(std::int32_t profit);

}  // namespace game
