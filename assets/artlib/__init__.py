"""Helpers shared by the artwork scripts: drawing with supersampling, fonts, and file writers."""
