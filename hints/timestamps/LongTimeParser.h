#pragma once
#include "hints/timestamps/ITimestampParser.h"

namespace Kestrel::Timestamps {

// The bare number of Unix seconds as text: a signed 64-bit decimal integer, optionally signed and
// surrounded by ASCII white space (the endpoint's trailing newline). Anything else fails with -1.
class LongTimeParser : public ITimestampParser {
public:
    bool Parse(const std::string& timestamp) override;
    std::int64_t Timestamp() const override { return _timestamp; }

private:
    std::int64_t _timestamp = -1;
};

} // namespace Kestrel::Timestamps
