// Data-aware controls of the collection sheets: the yes/no box with its
// third state (not informed) and the group of coded answers. Both return to
// "not informed" with the Delete key.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QList>
#include <QPair>
#include <QVariant>

class QButtonGroup;
class QRadioButton;
class TClientDataSet;
class TFieldDataLink;

// "S" ticked, "N" empty, NULL greyed. A click or the space key ticks an
// empty or greyed box and empties a ticked one; Delete greys it.
class TDBCheckEsus : public QCheckBox {
    Q_OBJECT
public:
    TDBCheckEsus(const QString& texto, TClientDataSet* ds, const QString& campo, QWidget* parent);
    TFieldDataLink* Link() const { return m_link; }
    QString Campo() const;
    // Null when not informed, else "S" or "N".
    QVariant Valor() const;

Q_SIGNALS:
    void alterado();   // the user changed the value

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostra();
    TFieldDataLink* m_link;
    bool m_mostrando = false;
};

// One of several coded answers (radio buttons); none chosen is NULL.
class TDBGrupoOpcoes : public QGroupBox {
    Q_OBJECT
public:
    TDBGrupoOpcoes(const QString& titulo, TClientDataSet* ds, const QString& campo,
                   const QList<QPair<QString, QVariant>>& opcoes, QWidget* parent, int colunas = 1);
    TFieldDataLink* Link() const { return m_link; }
    QVariant Valor() const;
    // The button of a code (null when none).
    QRadioButton* Botao(const QVariant& codigo) const;
    // Chooses the code as the user would (null clears).
    void Escolhe(const QVariant& codigo);

Q_SIGNALS:
    void alterado();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostra();
    TFieldDataLink* m_link;
    QButtonGroup* m_grupo;
    QList<QVariant> m_codigos;
    bool m_mostrando = false;
};
