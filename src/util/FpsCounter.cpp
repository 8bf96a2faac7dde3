/*
 * Smooths the frame time in Update and draws it as text in OnGUI, using unscaled time so that a
 * pause or slow motion does not distort the reading.
 */
#include "util/FpsCounter.h"

#include <cstdio>

#include "platform/Gui.h"
#include "platform/Screen.h"
#include "platform/Time.h"

void FpsCounter::Update() {
    // Moves a tenth of the way to the newest frame: from 20 ms, a single 30 ms frame gives 21 ms.
    deltaTime += (zx::Time::unscaledDeltaTime - deltaTime) * 0.1f;
}

std::string FpsCounter::Text() const {
    // The smoothed time is 0 until the first update, so the guard avoids a division by zero.
    const float fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, fps);
    return buffer;
}

void FpsCounter::OnGUI() {
    const float w = static_cast<float>(zx::Screen::width());
    // The text height follows the screen: 1000 pixels give 20.
    const float h = static_cast<float>(zx::Screen::height()) / 50.0f;
    zx::Gui::Label({0.0f, 100.0f, w, h}, Text(), static_cast<int>(h), glm::vec4(1.0f),
                   zx::TextAnchor::UpperLeft);
}
