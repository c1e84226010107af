#pragma once
// Keeps the display awake (no screen saver, no display sleep) while active. One implementation per
// operating system; this header stays free of any platform or toolkit type.

#include <memory>

namespace vesk
{

class KeepAwake
{
public:
    KeepAwake();
    ~KeepAwake();
    KeepAwake(const KeepAwake &) = delete;
    KeepAwake &operator=(const KeepAwake &) = delete;

    void setActive(bool active);
    bool isActive() const { return m_active; }

private:
    struct Platform;
    std::unique_ptr<Platform> m_platform;
    bool m_active = false;
};

} // namespace vesk
