// What the code editor takes: shared by its lazy shell and the editor itself.
export interface CodeEditorProps {
  value: string;
  onChange: (value: string) => void;
  // A name the code detector reports; empty means JavaScript.
  language: string;
  height: number;
  // Long lines wrap (the command editor) instead of scrolling sideways.
  wrap?: boolean;
  lineNumbers?: boolean;
  label: string;
  testId?: string;
}
