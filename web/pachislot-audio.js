// The AudioWorklet that plays the kit's mixer output: the page hands it blocks of interleaved
// stereo frames (48 kHz) as the game mixes them, once per frame; it plays them in order and
// plays silence when the queue runs dry.
class PachislotOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = [];
    this.offset = 0;  // stereo frames of queue[0] already played
    this.port.onmessage = (e) => this.queue.push(e.data);
  }

  process(inputs, outputs) {
    const left = outputs[0][0];
    const right = outputs[0][1] || outputs[0][0];
    for (let i = 0; i < left.length; ++i) {
      const block = this.queue[0];
      if (!block) {
        left[i] = right[i] = 0;
        continue;
      }
      left[i] = block[2 * this.offset];
      right[i] = block[2 * this.offset + 1];
      if (++this.offset * 2 >= block.length) {
        this.queue.shift();
        this.offset = 0;
      }
    }
    return true;
  }
}
registerProcessor('pachislot-output', PachislotOutput);
