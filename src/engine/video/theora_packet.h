#pragma once
// Between libogg's packets and the clip's own copies of them (the video sources only: it brings in libogg).
#include <ogg/ogg.h>

#include "engine/video/video_clip.h"

inline VideoClip::Packet copyPacket(const ogg_packet& packet) {
  VideoClip::Packet copy;
  copy.bytes.assign(packet.packet, packet.packet + packet.bytes);
  copy.granulePosition = packet.granulepos;
  copy.beginsStream = packet.b_o_s != 0;
  copy.endsStream = packet.e_o_s != 0;
  return copy;
}

// A view of a kept packet for the decoder; valid while the clip lives.
inline ogg_packet viewPacket(const VideoClip::Packet& packet, int64_t number) {
  ogg_packet view{};
  view.packet = const_cast<unsigned char*>(packet.bytes.data());
  view.bytes = static_cast<long>(packet.bytes.size());
  view.b_o_s = packet.beginsStream;
  view.e_o_s = packet.endsStream;
  view.granulepos = packet.granulePosition;
  view.packetno = number;
  return view;
}
