#!/usr/bin/env python3
"""Renders SVG pictures to one PNG sheet through SDL_image, the loader the game itself uses,
so what the sheet shows is what a player sees (including what the loader leaves out).
    python3 tools/art/render_pictures.py OUT.png [--cell 300] PICTURE.svg...
Each picture is scaled into a square cell over a grey checkerboard that shows transparency."""
import argparse
import ctypes
import ctypes.util
import math
import sys

PIXELFORMAT_ARGB8888 = 0x16362004
BLENDMODE_BLEND = 1


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("w", ctypes.c_int), ("h", ctypes.c_int)]


class Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
                ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


def load_libraries():
    sdl = ctypes.CDLL(ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0")
    img = ctypes.CDLL(ctypes.util.find_library("SDL2_image-2.0") or "libSDL2_image-2.0.so.0")
    surface_p = ctypes.POINTER(Surface)
    sdl.SDL_CreateRGBSurfaceWithFormat.restype = surface_p
    sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_uint32]
    sdl.SDL_ConvertSurfaceFormat.restype = surface_p
    sdl.SDL_ConvertSurfaceFormat.argtypes = [surface_p, ctypes.c_uint32, ctypes.c_uint32]
    sdl.SDL_FillRect.argtypes = [surface_p, ctypes.POINTER(Rect), ctypes.c_uint32]
    sdl.SDL_SetSurfaceBlendMode.argtypes = [surface_p, ctypes.c_int]
    sdl.SDL_UpperBlitScaled.argtypes = [surface_p, ctypes.POINTER(Rect), surface_p,
                                        ctypes.POINTER(Rect)]
    sdl.SDL_FreeSurface.argtypes = [surface_p]
    sdl.SDL_GetError.restype = ctypes.c_char_p
    img.IMG_Load.restype = surface_p
    img.IMG_Load.argtypes = [ctypes.c_char_p]
    img.IMG_SavePNG.argtypes = [surface_p, ctypes.c_char_p]
    return sdl, img


def checkerboard(sdl, sheet, width, height, square=20):
    for y in range(0, height, square):
        for x in range(0, width, square):
            shade = 0xFF9A9A9A if (x // square + y // square) % 2 else 0xFFBDBDBD
            sdl.SDL_FillRect(sheet, ctypes.byref(Rect(x, y, square, square)), shade)


def place(sdl, img, sheet, path, cell, column, row):
    """Draws one picture fitted into its cell; False when the loader cannot read it."""
    read = img.IMG_Load(path.encode())
    if not read:
        print(f"{path}: {sdl.SDL_GetError().decode()}", file=sys.stderr)
        return False
    picture = sdl.SDL_ConvertSurfaceFormat(read, PIXELFORMAT_ARGB8888, 0)
    sdl.SDL_FreeSurface(read)
    w, h = picture.contents.w, picture.contents.h
    scale = min((cell - 10) / w, (cell - 10) / h)
    target = Rect(column * cell + (cell - int(w * scale)) // 2,
                  row * cell + (cell - int(h * scale)) // 2, int(w * scale), int(h * scale))
    sdl.SDL_SetSurfaceBlendMode(picture, BLENDMODE_BLEND)
    sdl.SDL_UpperBlitScaled(picture, None, sheet, ctypes.byref(target))
    sdl.SDL_FreeSurface(picture)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--cell", type=int, default=300)
    parser.add_argument("pictures", nargs="+")
    args = parser.parse_args()
    sdl, img = load_libraries()
    columns = min(len(args.pictures), 6)
    rows = math.ceil(len(args.pictures) / columns)
    sheet = sdl.SDL_CreateRGBSurfaceWithFormat(0, columns * args.cell, rows * args.cell, 32,
                                               PIXELFORMAT_ARGB8888)
    checkerboard(sdl, sheet, columns * args.cell, rows * args.cell)
    read_all = all([place(sdl, img, sheet, path, args.cell, i % columns, i // columns)
                    for i, path in enumerate(args.pictures)])
    if img.IMG_SavePNG(sheet, args.out.encode()) != 0:
        print(f"{args.out}: {sdl.SDL_GetError().decode()}", file=sys.stderr)
        return 1
    return 0 if read_all else 1


if __name__ == "__main__":
    sys.exit(main())
