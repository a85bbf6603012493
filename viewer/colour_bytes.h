// Conversion between the background's float components and the colour
// dialog's bytes. Every component has the form k / 255, and the round trip
// must give k back, so confirming the dialog unchanged keeps the colour.
#pragma once

// The byte for a component within 0..1: its integer part after scaling
// by 255, truncated toward zero.
inline unsigned char ColourByteFromComponent(float component) {
  return static_cast<unsigned char>(static_cast<int>(component * 255));
}

// The component for a byte, computed in single precision.
inline float ComponentFromColourByte(unsigned char byte) {
  return static_cast<float>(byte) / 255.0f;
}
