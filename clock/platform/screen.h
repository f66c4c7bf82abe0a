// Size of the primary screen.
#pragma once

namespace horavox {

class Screen {
public:
    virtual ~Screen() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

class PrimaryScreen final : public Screen {
public:
    int Width() const override;
    int Height() const override;
};

} // namespace horavox
