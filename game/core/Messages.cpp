/*
 * Delivers messages synchronously: Send finds the identifier's entry and calls its subscribers in
 * order of subscription before it returns. Add creates entries on demand, and they stay until the
 * bus goes. While a DeliveryScope counts a delivery, Remove blanks subscriptions, and the last
 * scope to end erases them. Receivers are held as plain pointers, so a listener must unsubscribe
 * before it is destroyed.
 */
#include "core/Messages.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
constexpr size_t INITIAL_CAPACITY = 128;
bool s_Trace = false;
} // namespace

void Messages::Initialize() {
    // A bus that is already there is replaced, and its subscriptions go with it.
    s_Instance = std::make_unique<Messages>();
    s_Instance->m_MessageData.reserve(INITIAL_CAPACITY);
}

void Messages::Deinitialize() {
    s_Instance.reset();
}

void Messages::SetTrace(bool trace) {
    s_Trace = trace;
}

bool Messages::IsTracing() {
    return s_Trace;
}

void Messages::Trace(std::string_view what) {
    if (s_Trace) engine::Log::Info("frame " + std::to_string(engine::Time::FrameCount()) + ": " + std::string(what));
}

// Needs a live bus, which the callers check first. The pointer holds until an entry is added,
// since growth may move the entries.
Messages::MessageData* Messages::GetMessageData(std::string_view messageID) {
    for (MessageData& data : s_Instance->m_MessageData) {
        if (data.MessageID == messageID) return &data;
    }
    return nullptr;
}

void Messages::Send(std::string_view messageID, const MessageArg& sender, const MessageArg& param) {
    if (!s_Instance) return;
    // Traced before the lookup, so messages that nobody subscribed to show up too.
    if (s_Trace) Trace("message " + std::string(messageID));
    MessageData* data = GetMessageData(messageID);
    if (!data) return;
    // Walk by position, reading the length again each step: subscriptions added during the delivery are called in
    // it. Removals during a delivery only blank their entry, so no one else moves and misses the message. The
    // entry list may grow (a subscription to a new identifier) during a callback: find our entry by position.
    DeliveryScope scope(size_t(data - s_Instance->m_MessageData.data()));
    Messages* bus = scope.Bus;
    for (size_t i = 0; bus == s_Instance.get() && i < bus->m_MessageData[scope.Index].Subscribers.size(); ++i) {
        // A copy, so that nothing here points into a list that the callback may grow.
        Callback callback = bus->m_MessageData[scope.Index].Subscribers[i];
        if (callback.Receiver) callback.Thunk(callback.Receiver, callback.Method, sender, param);
    }
}

Messages::DeliveryScope::DeliveryScope(size_t messageIndex) : Bus(s_Instance.get()), Index(messageIndex) {
    ++Bus->m_MessageData[Index].Delivering;
}

Messages::DeliveryScope::~DeliveryScope() {
    if (Bus != s_Instance.get()) return; // a callback tore the bus down
    MessageData& done = Bus->m_MessageData[Index];
    // A callback may send the same identifier again, taking the count from 1 to 2 and back.
    // Erasing at 1 would shift entries under the outer loop, which would then skip a subscriber.
    if (--done.Delivering == 0 && done.HasRemoved) {
        auto& subs = done.Subscribers;
        subs.erase(std::remove_if(subs.begin(), subs.end(), [](const Callback& c) { return !c.Receiver; }), subs.end());
        done.HasRemoved = false;
    }
}

void Messages::Add(std::string_view messageID, const Callback& callback) {
    if (!s_Instance) return;
    MessageData* data = GetMessageData(messageID);
    if (!data) {
        s_Instance->m_MessageData.push_back(MessageData{std::string(messageID), {}, 0, false});
        data = &s_Instance->m_MessageData.back();
    }
    data->Subscribers.push_back(callback);
}

void Messages::Remove(std::string_view messageID, const Callback& callback) {
    if (!s_Instance) return;
    MessageData* data = GetMessageData(messageID);
    if (!data) return;
    auto& subs = data->Subscribers;
    // Takes off one subscription per call: a listener added twice must be removed twice. A blanked
    // entry has no receiver, so a second removal during the same delivery finds the next one.
    auto it = std::find_if(subs.begin(), subs.end(), [&](const Callback& c) { return c.SameAs(callback); });
    if (it == subs.end()) return;
    if (data->Delivering > 0) {
        it->Receiver = nullptr;
        data->HasRemoved = true;
    } else {
        subs.erase(it);
    }
}

bool Messages::IsDelivering(std::string_view messageID) {
    MessageData* data = s_Instance ? GetMessageData(messageID) : nullptr;
    return data && data->Delivering > 0;
}

size_t Messages::SubscriberCount(std::string_view messageID) {
    if (!s_Instance) return 0;
    MessageData* data = GetMessageData(messageID);
    if (!data) return 0;
    return size_t(std::count_if(data->Subscribers.begin(), data->Subscribers.end(),
                                [](const Callback& c) { return c.Receiver != nullptr; }));
}
