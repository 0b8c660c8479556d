// The Russian texts of the "calendar" namespace.
export default {
  "Day": "День",
  "Days": "Дни",
  "Week": "Неделя",
  "Weeks": "Недели",
  "Month": "Месяц",
  "Months": "Месяцы",
  "Year": "Год",
  "Years": "Годы",
};
