#pragma once

// foto_demo.png (96x96), a drawn portrait standing in for a worker's photo, as the data URL that
// "/foto" answers.
inline constexpr const char *kFotoDemo =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAGAAAABgCAIAAABt+uBvAAADkUlEQVR42u3YSU4bQRiG4e8akaIso6xygJyCRY6UZRY5QsKQEIZM"
    "GDOZydjgEQ94YCZMOUcKlU1QYqqru/4aulLSu0It6/8eWkYCpf6vkCDs9W5DggJQFNBu9zYkiAHdhASh2L0JCUKxcxMSxICuQ4JQ"
    "6FyHBKFwcB0ShJ2Dq5Ag7LSvQoICUBRQvn0ZEoR869Jir54/lcnihdhuXVpJkuZhVu5EKmgsMmGr+dNYijQPM3Yz0qhj0ghppDHJ"
    "hM3Ghda06vC03o+06+g2wsb+haaM6fA0rWBA5zoyrDM0oh8Cb3Q0GWG9fk6bRR0e7RwGdEabA0CUc5CrnxFmXYdHuAi52hlVjugM"
    "jIhGYa12SpVTQFSjTABdZd7pSz9Q9ZQkwS/TCtCdEcUurFZPSbKiIzYi2YXVyol6tl6fyJdIfRpWKifqWdQRG6lPC0CRQOVj9dwF"
    "Up6G5fKxenZ1BEbq0wJQFNBS6Ug9Z4HUpwWgKKBs6Ug9Z4HUpyG7d6heMqAXz55Ijpd5cjSQ8jRrQGwzT0ZH5kldQIu7h+rFBbrf"
    "HLlc/smRN6hPY0B99Zx9g9SnIbPbV8/Z7yD1acgU++o5+1dMfRoN0Egj60Aku7BQ7JHkIBDJLiwUelQ5BUQ1Cj8KPaqcAqIaxYC6"
    "VDn1/yCqUfi+0yXMESDCRcRAfxnJbJsZG+NJ/jwSiHYOvuc7tMV9ie4hHiv260M6B9/yHfIsApFv0QIU14jq20fHEHzdPtCUYSBN"
    "KzQCGTDSraMdSKuRAZ07oC9bbd3pMLr/TN3HmwB6GImOyYMxv9U2nKKO4Wsxv9k2X3Id46dibrNlpd70m1g07Hkrd2Juo2UlNpgn"
    "Q8Ozcqd9IPnsAM1uNK2UAMjKnZhdb1opCZCNOzGz3rRSAiArdzKghu5evn77bwmARn6O7uMxk2toauQecqA/UnpW4HOuQZ54iSYg"
    "HvkWBrRPmMwGrUBDJrJFmF7bp0p+gIGoRsE/GlomfFqtK+asDk9xHfzWUTeC9zqKRvi4Uk9WinR4yWYyoFqCUqczNIq9FFMrtbil"
    "VIcXdyymlmuxSrXOwCjOXgZUlc8DnaGR7GRMLlfl8wZIfjIml6qSeaMzMJJbjYmlikye6fBkhmMiW5HJTyCJ4RjPViLzUocXuZ0B"
    "lSPzGihiO8YXy+I81hkYCefjw2JZnPdA4vkMqCTIe52h0aMCeJ8pCfpPgAQCASgC6DfVaNAchnk+QAAAAABJRU5ErkJggg=="
    ;
