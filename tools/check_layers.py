#!/usr/bin/env python3
"""Checks that each folder of the program and the driver library includes
only itself and the folders below it.

    python3 tools/check_layers.py

The order, from the top: src/shell -> src/ui and src/device (neither uses
the other) -> src/catalog -> vxlib/include (the driver library's public
headers). The driver library itself (vxlib/) sees only itself and its
public headers, never the program. Every quoted #include of src/ and
vxlib/ is read; the exit status is 1 when one reaches a folder its own may
not use, else 0.

The same rule as a grep anyone can run (each prints nothing when it holds):
    grep -rnE '#include "(shell|ui|device)/' src/catalog
    grep -rnE '#include "(shell|ui)/' src/device
    grep -rnE '#include "(shell|device)/' src/ui
    grep -rnE '#include "(shell|ui|device|catalog)/' vxlib
"""
import pathlib
import re
import sys

# The public headers of the driver library, found through its include folder.
PUBLIC = {"vxlib.h", "trigger_identity.h", "program_name.h", "hosted_app_win.h"}

# Folder of the including file -> the first parts of the paths it may include.
ALLOWED = {
    "src/shell": {"shell", "ui", "device", "catalog"},
    "src/ui": {"ui", "catalog"},
    "src/device": {"device", "catalog"},
    "src/catalog": {"catalog"},
    "vxlib": {"vxlib"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path: pathlib.Path, root: pathlib.Path) -> str | None:
    relative = path.relative_to(root).as_posix()
    for layer in ALLOWED:
        if relative.startswith(layer + "/"):
            return layer
    return None


def faults(root: pathlib.Path) -> list[str]:
    found = []
    for path in sorted(list((root / "src").rglob("*")) + list((root / "vxlib").rglob("*"))):
        if not path.is_file() or path.suffix not in {".h", ".cpp", ".rc", ".in"}:
            continue
        layer = layer_of(path, root)
        if layer is None:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if target in PUBLIC:
                continue
            first = target.split("/", 1)[0]
            if "/" not in target or first not in ALLOWED[layer]:
                line = text.count("\n", 0, match.start()) + 1
                found.append(f"{path.relative_to(root)}:{line}: {layer} may not include \"{target}\"")
    return found


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    found = faults(root)
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
