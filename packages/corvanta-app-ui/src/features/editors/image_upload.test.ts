import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBackend, type FakeBackend } from "../../test/fake_backend";
import { MAX_UPLOAD_BYTES, uploadImageFile } from "./ImageEditor";

let backend: FakeBackend;

beforeEach(() => {
  backend = installFakeBackend("main");
  vi.spyOn(console, "error").mockImplementation(() => {});
});

describe("image upload", () => {
  it("sends the file's bytes as base64 text, and refuses a file above the limit without reading it", async () => {
    const bytes = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x00, 0xff, 0x10]);
    expect(await uploadImageFile("i1", new File([bytes], "a.png", { type: "image/png" }))).toBe(true);
    expect(backend.argsOf("upload_image_file_to_item_id")).toEqual([{ itemId: "i1", buffer: "iVBORwD/EA==", fileType: "image/png" }]);

    const large = new File([new Uint8Array(1)], "big.png", { type: "image/png" });
    Object.defineProperty(large, "size", { value: MAX_UPLOAD_BYTES + 1 });
    expect(await uploadImageFile("i1", large)).toBe(false);
    expect(backend.argsOf("upload_image_file_to_item_id")).toHaveLength(1);
  });
});
