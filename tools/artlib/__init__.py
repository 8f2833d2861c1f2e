"""Helpers that write the game's SVG sprites (standard library only)."""
