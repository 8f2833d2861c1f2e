/*
 * A reward is a fixed pair of kind and amount, read through an abstract interface so that the code
 * choosing rewards and the code granting them share nothing but pointers to it. One interface
 * produces the list on offer; the other takes a single reward and grants it.
 */
#pragma once
#include <memory>
#include <vector>

namespace Kestrel::Rewards {

enum class RewardType {
    Coins = 0,
    CoinsMedium = 1,
    CoinsLarge = 2,
    CoinsLarge1 = 3,
    CoinsLarge2 = 4,
    CoinsLarge3 = 5,
    CoinsLarge4 = 6,
    CoinsLarge5 = 7,
    CoinsLarge6 = 8,
};

class IReward {
public:
    virtual ~IReward() = default;
    virtual RewardType Kind() const = 0;
    virtual float Amount() const = 0;
};

class Reward : public IReward {
public:
    Reward(RewardType kind, float amount) : _kind(kind), _amount(amount) {}
    RewardType Kind() const override { return _kind; }
    float Amount() const override { return _amount; }

private:
    RewardType _kind;
    float _amount;
};

// The chance is not part of IReward, so code holding an IReward pointer has to cast down to read
// it.
class RandomReward : public Reward {
public:
    RandomReward(RewardType kind, float amount, int chance) : Reward(kind, amount), _chance(chance) {}
    int Chance() const { return _chance; }

private:
    int _chance;
};

// Grants a reward to the player.
class IRewardUtilizator {
public:
    virtual ~IRewardUtilizator() = default;
    virtual void Utilize(const std::shared_ptr<IReward>& reward) = 0;
};

// Picks the rewards on offer.
class IRewardMagic {
public:
    virtual ~IRewardMagic() = default;
    virtual std::vector<std::shared_ptr<IReward>> Trick() = 0;
};

} // namespace Kestrel::Rewards
