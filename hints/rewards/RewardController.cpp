/*
 * Passes a chosen reward to the utilizator and then resets the stopwatch it shares with its
 * creator.
 */
#include "hints/rewards/RewardController.h"
#include <stdexcept>

namespace Kestrel::Rewards {

RewardController::RewardController(std::shared_ptr<RewardStopwatch> stopwatch,
                                   std::shared_ptr<IRewardUtilizator> utilizator, std::shared_ptr<IRewardMagic> magic)
    : _stopwatch(std::move(stopwatch)), _utilizator(std::move(utilizator)), _magic(std::move(magic)) {
    if (!_stopwatch || !_utilizator || !_magic) throw std::invalid_argument("RewardController needs its three collaborators");
}

void RewardController::Utilize(const std::shared_ptr<IReward>& reward) {
    _utilizator->Utilize(reward);
    // Comes second so that a grant that throws leaves the wait untouched; -1 selects the settings'
    // RewardDelay.
    _stopwatch->Reset(-1);
}

} // namespace Kestrel::Rewards
