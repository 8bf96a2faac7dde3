#pragma once
// The menus' two buttons that watch a kept run again (the best, the last), and
// in the browser the one that shares the last as a link. A button whose run is
// not kept yet is drawn muted; pressed, it says why nothing plays.

#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

struct ReplayButtons {
    struct Button {
        zx::Ref<zx::SpriteRenderer> plate;
        zx::Ref<zx::TextMesh> label;
    };
    Button best;
    Button last;
    Button share;  ///< the browser's; empty on the desktop

    /// Shows which of the kept runs can be watched.
    void Refresh() const;
    /// The buttons' handlers: watch the best or the last run.
    static void Watch(bool best);
    /// Shares the last run as a link (the browser copies it); says so to the player.
    static void ShareLast();
    /// The browser can make a link of a record; the desktop cannot.
    static bool CanShare();
};
