#pragma once

namespace velmora::ui {

// Shows the busy pointer for its lifetime (nests; a no-op without a GUI application).
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    bool m_active = false;
};

// Screen positions in the old unit: 15 twips to a pixel.
constexpr int twipsToPixels(int twips) { return twips / 15; }
constexpr int pixelsToTwips(int pixels) { return pixels * 15; }

} // namespace velmora::ui
