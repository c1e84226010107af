"""The moving pictures and tones that ffmpeg draws for live channels and on-demand files."""

# Each look is an ffmpeg lavfi video source; all are cheap enough to encode in real time.
_SOURCES = {
    "pattern": "testsrc2=size={w}x{h}:rate={fps}",
    "gradients": "gradients=size={w}x{h}:rate={fps}:speed=0.02",
    "life": "life=size={w}x{h}:rate={fps}:mold=10:ratio=0.1:life_color=#00ff88:death_color=#004466",
    "bars": "smptehdbars=size={w}x{h}:rate={fps}",
    "automaton": "cellauto=size={w}x{h}:rate={fps}:rule=110:scroll=1:start_full=1",
}

LIVE_LOOKS = ("pattern", "life", "bars", "gradients")
LIVE_TONES = (440, 550, 330, 660)


def lavfi_input(look, w, h, fps, tone_hz):
    """One lavfi input with a video output and a sine audio output, made as fast as possible."""
    video = _SOURCES[look].format(w=w, h=h, fps=fps)
    audio = f"sine=frequency={tone_hz}:sample_rate=48000"
    return f"{video}[out0];{audio}[out1]"


def live_lavfi_input(look, w, h, fps, tone_hz, burst_seconds):
    """Like lavfi_input, but paced to the wall clock after an initial burst.

    The realtime filters hold each frame until its time has come. Giving the first
    burst_seconds of frames the timestamp 0 lets them pass at once; the timestamps are
    renumbered afterwards so the stream itself runs without a jump.
    """
    video = _SOURCES[look].format(w=w, h=h, fps=fps)
    hold = f"'if(lt(T,{burst_seconds}),0,T-{burst_seconds})/TB'"
    video += f",setpts={hold},realtime,setpts=N/({fps}*TB)"
    # A short beep each second makes it audible that the stream moves on.
    audio = f"sine=frequency={tone_hz}:sample_rate=48000:beep_factor=2"
    audio += f",asetpts={hold},arealtime,asetpts=N/SR/TB"
    return f"{video}[out0];{audio}[out1]"
