// Singleton.h: base of the process-wide singletons (CSetup_S, CGameLoop_S, CSelectMode_S,
// CKeyInput_S, CKeyExport_S). Each is created on the first GetInstance and destroyed at process
// exit, in reverse order of creation. A singleton class derives from ISingleton<itself>, keeps
// its constructor private and names ISingleton<itself> a friend.
#pragma once

template <class T>
class ISingleton {
public:
    virtual ~ISingleton() = default;
    ISingleton(const ISingleton&) = delete;
    ISingleton& operator=(const ISingleton&) = delete;

    static T& GetInstance() {
        static T instance;
        return instance;
    }

protected:
    ISingleton() = default;
};
