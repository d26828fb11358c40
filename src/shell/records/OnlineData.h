#pragma once

#include <QJsonValue>
#include <QVariantList>

#include <map>

#include "shell/records/StudentData.h"

namespace melvix::shell {

/// One class: a live one with its participants, or a recorded lesson.
class OnlineData {
public:
    /// The `permission` of one who may speak and draw.
    static constexpr int32_t TALKING = 1;

    /// From a row of the media server's class list.
    static Ref<OnlineData> fromClassRow(const QVariantList& row);
    /// From a row of the class cloud's lesson search.
    static Ref<OnlineData> fromLessonRow(const QJsonValue& row);

    /// Milliseconds that the class has run. A value above 0 keeps running from the moment it is set.
    int32_t time() const;
    void setTime(int32_t time);

    /// By index into the tables of names; any other index gives the general name.
    void setSchool(int index);
    void setGread(int index);
    void setType(int index);
    const QString& getSchool() const { return _school; }
    const QString& getGread() const { return _gread; }
    const QString& getType() const { return _type; }

    /// The installed picture of its subject.
    QString subjectPicture() const { return QString("ui/icon/class/%1.png").arg(classType); }
    QString teacherWithAddress() const {
        return teacherName + (teacherAddress.isEmpty() ? "" : "（" + teacherAddress + "）");
    }

    /// Participants that a class record notes; past that, a newcomer is not noted until someone leaves.
    static constexpr size_t MAX_PARTICIPANTS = 10'000;

    /// Replaces a participant of the same id.
    void addStu(const Ref<StudentData>& participant);
    Ref<StudentData> getStu(uint32_t uid) const;
    Ref<StudentData> getStuByRadio(const QString& streamName) const;
    void delStu(uint32_t uid) { stulist.erase(uid); }

    /// With copies of the participants, and without `price` and `skin`.
    Ref<OnlineData> clone() const;
    void dispose() { stulist.clear(); }

    int32_t key = 0;  ///< the room number
    uint32_t classID = 0;
    QString classTitle;
    uint32_t classType = 0;
    uint32_t teacherID = 0;
    QString teacherName;
    QString teacherAddress;
    uint32_t numberPeople = 0;
    uint32_t totalPeople = 0;
    uint32_t totalTime = 0;
    QString passWord;
    uint32_t usePassword = 0;
    uint32_t halfInto = 1;
    uint32_t quality = 0;  ///< out of 12
    int32_t bwidth = 0;    ///< of the board, in the units that drawing commands use
    int32_t bheight = 0;
    QString radio;    ///< the teacher's stream
    QString myradio;  ///< the pupil's own, granted with the floor
    int32_t permission = 0;
    QString myppt;   ///< URL of the slide deck
    QString mytavo;  ///< URL of the deck's lesson file
    int32_t page = 1;
    int32_t wpage = 0;
    bool isOpenWB = false;
    int32_t request = 0;  ///< the id of the pupil's pending talk request
    int32_t price = 0;
    QString skin;  ///< the path of a lesson's picture, under the facade's `onlineResource`
    std::map<uint32_t, Ref<StudentData>> stulist;

private:
    int32_t _timeBase = 0;
    std::optional<qint64> _timeStart;
    QString _school;
    QString _gread;
    QString _type;
};

}  // namespace melvix::shell
