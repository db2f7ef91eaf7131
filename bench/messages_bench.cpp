// Sending a message to ten subscribers on a bus that knows the whole catalogue.
#include <benchmark/benchmark.h>

#include "core/MessageID.h"
#include "core/Messages.h"

namespace {

class Counter : public engine::Component {
public:
    int count = 0;
    void On(const MessageArg&, const MessageArg&) { ++count; }
};

void BM_SendToTenSubscribers(benchmark::State& state) {
    Messages::Initialize();
    Counter counters[10];
    // Other identifiers first, so the lookup walks past them as in a running level.
    for (const std::string* id :
         {&MessageID::Player::Spawned, &MessageID::Player::Respawned, &MessageID::Pickup::Enter,
          &MessageID::Pickup::Leave, &MessageID::InteractiveObject::Enter, &MessageID::InteractiveObject::Leave,
          &MessageID::HidingPlace::AreaEnter, &MessageID::HidingPlace::AreaLeave, &MessageID::Booster::Added,
          &MessageID::Booster::Removed, &MessageID::Radar::Contact}) {
        Messages::Subscribe(*id, &counters[0], &Counter::On);
    }
    for (Counter& c : counters)
        Messages::Subscribe(MessageID::Noise::Appeared, &c, &Counter::On);
    for (auto _ : state)
        Messages::Send(MessageID::Noise::Appeared, &counters[0]);
    benchmark::DoNotOptimize(counters[9].count);
    Messages::Deinitialize();
}
BENCHMARK(BM_SendToTenSubscribers);

} // namespace
