// The Indonesian texts of the "calendar" namespace.
export default {
  "Day": "Hari",
  "Days": "Hari",
  "Week": "Minggu",
  "Weeks": "Minggu",
  "Month": "Bulan",
  "Months": "Bulan",
  "Year": "Tahun",
  "Years": "Tahun",
};
