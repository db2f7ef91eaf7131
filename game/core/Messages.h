#pragma once
// The game's message bus: anything announces an event by identifier with a sender and a payload, and every
// subscriber of that identifier is called at once, inside the send. The bus lives for one level scene; while there
// is none, sending, subscribing and unsubscribing do nothing.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/IMessagePayload.h"
#include "engine/scene/Component.h"

// A sender or a payload: a component, another game object, a wrapped value, or none.
class MessageArg {
public:
    MessageArg() = default;
    MessageArg(std::nullptr_t) {}
    template <class T> MessageArg(T* object) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            m_Component = object;
        } else {
            static_assert(std::is_base_of_v<IMessagePayload, T>, "send components or IMessagePayload objects");
            m_Payload = object;
        }
    }
    template <class T> MessageArg(const T* object) : MessageArg(const_cast<T*>(object)) {}
    static MessageArg Bool(bool value) { return MessageArg(EKind::Bool, value ? 1.0f : 0.0f); }
    static MessageArg Float(float value) { return MessageArg(EKind::Float, value); }

    bool IsNone() const { return !m_Component && !m_Payload && m_Kind == EKind::None; }
    // The object as T, or none when it is something else.
    template <class T> T* As() const {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            return dynamic_cast<T*>(m_Component);
        } else {
            // An interface (a hiding place, a hint) may be carried by a component as well as by a payload.
            return m_Payload ? dynamic_cast<T*>(m_Payload) : dynamic_cast<T*>(m_Component);
        }
    }
    bool IsBool() const { return m_Kind == EKind::Bool; }
    bool IsFloat() const { return m_Kind == EKind::Float; }
    bool BoolValue() const { return m_Kind == EKind::Bool && m_Value != 0.0f; }
    float FloatValue() const { return m_Kind == EKind::Float ? m_Value : 0.0f; }

private:
    enum class EKind : uint8_t { None, Bool, Float };
    MessageArg(EKind kind, float value) : m_Kind(kind), m_Value(value) {}
    engine::Component* m_Component = nullptr;
    IMessagePayload* m_Payload = nullptr;
    EKind m_Kind = EKind::None;
    float m_Value = 0.0f;
};

class Messages {
public:
    using Thunk = void (*)(void* receiver, const void* method, const MessageArg& sender, const MessageArg& payload);

    static void Initialize();
    static void Deinitialize();
    static bool Exists() { return s_Instance != nullptr; }
    // Logs every message sent, with its frame number (--trace-messages).
    static void SetTrace(bool trace);
    static bool IsTracing();
    // One line of the trace ("frame N: what"), while tracing.
    static void Trace(std::string_view what);

    static void Send(std::string_view messageID, const MessageArg& sender, const MessageArg& param = {});

    // The callback is a method of the receiver; unsubscribing needs the same receiver and the same method.
    template <class R>
    static void Subscribe(std::string_view messageID, R* listener,
                          void (R::*onMessageReceived)(const MessageArg& sender, const MessageArg& payload)) {
        Callback callback = MakeCallback(listener, onMessageReceived);
        Add(messageID, callback);
    }
    template <class R>
    static void Unsubscribe(std::string_view messageID, R* subscriber,
                            void (R::*onMessageReceived)(const MessageArg& sender, const MessageArg& payload)) {
        Callback callback = MakeCallback(subscriber, onMessageReceived);
        Remove(messageID, callback);
    }
    // Subscriptions to one identifier (tests).
    static size_t SubscriberCount(std::string_view messageID);
    // A delivery of this identifier is running now (tests).
    static bool IsDelivering(std::string_view messageID);

    static constexpr size_t METHOD_SIZE = 16; // bytes of a member-function pointer
    struct Callback {
        void* Receiver = nullptr;
        Messages::Thunk Thunk = nullptr;
        unsigned char Method[METHOD_SIZE] = {};
        bool SameAs(const Callback& other) const {
            return Receiver == other.Receiver && Thunk == other.Thunk &&
                   std::memcmp(Method, other.Method, METHOD_SIZE) == 0;
        }
    };

private:
    struct MessageData {
        std::string MessageID;
        std::vector<Callback> Subscribers; // in order of subscription; removed ones have no receiver while delivering
        int Delivering = 0;                // nested deliveries of this identifier running now
        bool HasRemoved = false;
    };
    // Counts one delivery of a message while it runs and tidies its list after the last one ends, also when a
    // callback throws. The entry is held by position: callbacks may add identifiers and move the entries.
    struct DeliveryScope {
        explicit DeliveryScope(size_t messageIndex);
        ~DeliveryScope();
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;
        Messages* Bus;
        size_t Index;
    };
    template <class R, class M> static Callback MakeCallback(R* receiver, M method) {
        static_assert(sizeof(M) <= METHOD_SIZE);
        Callback c;
        c.Receiver = receiver;
        std::memcpy(c.Method, &method, sizeof(M));
        c.Thunk = [](void* r, const void* m, const MessageArg& sender, const MessageArg& payload) {
            M call;
            std::memcpy(&call, m, sizeof(M));
            (static_cast<R*>(r)->*call)(sender, payload);
        };
        return c;
    }
    static void Add(std::string_view messageID, const Callback& callback);
    static void Remove(std::string_view messageID, const Callback& callback);
    static MessageData* GetMessageData(std::string_view messageID);

    std::vector<MessageData> m_MessageData;
    static inline std::unique_ptr<Messages> s_Instance;
};
