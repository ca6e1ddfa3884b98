#include <cstring>

#include "PluginRecord.h"

extern "C" __attribute__((visibility("default"))) int32_t pi_init(void* record)
{
    auto* bytes = static_cast<unsigned char*>(record);
    const int32_t one = 1;
    std::memcpy(bytes + kRecordVersionOffset, &one, 4);
    void* nothing = nullptr;
    std::memcpy(bytes + kRecordInvokeOffset, &nothing, sizeof nothing);
    std::memcpy(bytes + kRecordNullOffset, &nothing, sizeof nothing);
    return 1;
}
