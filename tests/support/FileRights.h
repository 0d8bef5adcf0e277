// The file rights of a user who is not the system's administrator, for as long as an object
// lives (or for good: a program run by a test, its checks of a file's rights as well): a test run
// as root would read and write a file without the right all the same.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmora::test {

class WithoutFileRights {
public:
    enum class Lasting { WhileThisLives, ForGood };
    explicit WithoutFileRights(Lasting lasting = Lasting::WhileThisLives)
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        const unsigned rights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~rights;
        // Asked whether a file may be written, the system answers by the rights it could take up.
        if (lasting == Lasting::ForGood)
            lowered[0].permitted &= ~rights;
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0 && lasting == Lasting::WhileThisLives;
    }
    ~WithoutFileRights()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutFileRights(const WithoutFileRights&) = delete;
    WithoutFileRights& operator=(const WithoutFileRights&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};

} // namespace velmora::test
