#pragma once
// The run's interface layouts in menu space (one unit = 100 virtual pixels,
// origin at the screen centre) and the interface templates.

namespace zx {
class Transform;
}
class UpgradePanel;
class LaunchMeter;

namespace content {

/// The "HUD" template, the interface's text particles, the profit-label pool
/// "Game/ProfitInformer" and the tutorial "Game/Tutorial".
void RegisterInterfaceTemplates();
/// The launch meter panel under `parent`.
LaunchMeter* BuildPrecision(zx::Transform* parent);
/// The idle and progress interface under `parent`.
UpgradePanel* BuildInterface(zx::Transform* parent);

}  // namespace content
