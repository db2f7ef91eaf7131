"""Generators for the game's sounds, music and icons, made from the descriptions in tools/."""
