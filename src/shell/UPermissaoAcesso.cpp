/*
 * Edits one user's permission on the items of the main menu. dblUsuarioClick builds the working
 * rows in cdsPermissao from the user's MENUSU rows, the menu lists held by dmConexao and separator
 * rows, then sorts them by NIVEL. TPermissaoModelo shows the rows that pass m_filtro and maps grid
 * rows to dataset rows; the actions work on the dataset's current record, so a click first moves
 * it there. Changes stay in the working rows, marked with ALTERADO = "S", until btnGravarClick
 * writes them to MENUSU. An item with no row in that table counts as writable, so granting "Grava"
 * deletes the row.
 */
#include "UPermissaoAcesso.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UPermissaoAutorizado.h"
#include "UPermissaoDuplicar.h"
#include "UPrincipal.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmPermissaoAcesso);

namespace {

// Value of TELA in the rows that divide the groups; saving skips rows that carry it.
const QString kSeparador = QStringLiteral("Separador");

// Caption without its hot-key marker ("&Sair" is "Sair", "&&" is "&").
QString semAtalho(const QString& texto)
{
    QString r;
    for (int i = 0; i < texto.size(); ++i) {
        // On "&" the next character is consumed too: it is copied when it is a letter, and a pair
        // gives one "&". "E&&S" becomes "E&S", and an "&" at the very end disappears.
        if (texto.at(i) == QLatin1Char('&')) {
            if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('&')) r += QLatin1Char('&');
            ++i;
            if (i < texto.size() && texto.at(i) != QLatin1Char('&')) r += texto.at(i);
            continue;
        }
        r += texto.at(i);
    }
    return r;
}

int grupoDe(const QString& nivel) { return nivel.left(2).toInt(); }

} // namespace

// Grid of the working rows that pass the window's filter.
class TPermissaoModelo : public QAbstractTableModel {
public:
    explicit TPermissaoModelo(TfrmPermissaoAcesso* form) : QAbstractTableModel(form), m_form(form) {}

    // Dataset rows, counted from 0, in grid order. With {0, 5} the second grid row is dataset row
    // 5, which is RecNo 6. The list goes stale when rows are added, deleted or sorted, until Refaz
    // runs.
    QList<int> Linhas;

    void Refaz()
    {
        // A model reset makes the view forget its current row, which is why atualizaGrade sets it
        // again afterwards.
        beginResetModel();
        Linhas.clear();
        TClientDataSet* ds = m_form->cdsPermissao;
        if (ds->Active())
            for (int r = 0; r < ds->RecordCount(); ++r)
                if (aceita(r)) Linhas << r;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(Linhas.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (!indice.isValid() || indice.row() >= Linhas.size()) return {};
        const int r = Linhas.at(indice.row());
        const int c = indice.column();
        switch (papel) {
        case Qt::DecorationRole:
            if (c == 0) {
                // "E" marks a group whose children are hidden and "C" one whose children are
                // visible, so the arrow points right for "E" and down for "C". Rows that are not
                // group heads get the file icon.
                const QString contrai = m_form->valor(r, QStringLiteral("CONTRAI"));
                QStyle* estilo = QApplication::style();
                if (contrai == QLatin1String("E")) return estilo->standardIcon(QStyle::SP_ArrowRight);
                if (contrai == QLatin1String("C")) return estilo->standardIcon(QStyle::SP_ArrowDown);
                return estilo->standardIcon(QStyle::SP_FileIcon);
            }
            break;
        case Qt::DisplayRole:
            if (c == 1) return m_form->valor(r, QStringLiteral("CAPTION"));
            break;
        case Qt::CheckStateRole:
            // The three marks are drawn as check boxes from the "S"/"N" fields; the model keeps no
            // state of its own for them.
            if (c >= 2) return m_form->valor(r, campoDaColuna(c)) == QLatin1String("S") ? Qt::Checked : Qt::Unchecked;
            break;
        case Qt::BackgroundRole: {
            // Tested before the level, so a changed group head shows as changed. Under the
            // "Alterados" filter every row shown is changed and the colour would tell nothing.
            if (m_form->valor(r, QStringLiteral("ALTERADO")) == QLatin1String("S") && !m_form->chkAlterados->isChecked())
                return QColor(166, 202, 240);   // sky blue
            if (TFuncaoGeral::NivelMenu(m_form->valor(r, QStringLiteral("NIVEL"))) == 1) return QColor(192, 220, 192);
            break;
        }
        default:
            break;
        }
        return {};
    }

    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o != Qt::Horizontal || papel != Qt::DisplayRole) return {};
        static const char* const titulos[] = {"", "Menu", "Grava", "Leitura", "Oculto"};
        return secao >= 0 && secao < 5 ? QString::fromUtf8(titulos[secao]) : QString();
    }

    Qt::ItemFlags flags(const QModelIndex& indice) const override
    {
        // Without the user-checkable flag the view does not toggle the boxes itself; marks change
        // through dbgPermissaoCellClick, which applies the rules between them.
        return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    static QString campoDaColuna(int c)
    {
        // The columns without a mark give an empty name, which MarcaPermissao refuses.
        switch (c) {
        case 2: return QStringLiteral("GRAVA");
        case 3: return QStringLiteral("LEITURA");
        case 4: return QStringLiteral("OCULTO");
        default: return QString();
        }
    }

private:
    bool aceita(int r) const
    {
        auto v = [&](const char* campo) { return m_form->valor(r, QString::fromLatin1(campo)); };
        // The first three filters ignore CONTRAI, so they also show the children of a closed
        // group. The default, fiContrai, leaves the switch and hides just the rows with CONTRAI =
        // "S".
        switch (m_form->m_filtro) {
        // Rows added while loading carry "I" and do not count as changed.
        case TfrmPermissaoAcesso::fiAlterados: return v("ALTERADO") == QLatin1String("S");
        case TfrmPermissaoAcesso::fiPermitidos: return v("GRAVA") == QLatin1String("S") || v("LEITURA") == QLatin1String("S");
        case TfrmPermissaoAcesso::fiPrimeiroNivel: return TFuncaoGeral::NivelMenu(v("NIVEL")) == 1;
        case TfrmPermissaoAcesso::fiContrai: break;
        }
        return v("CONTRAI") != QLatin1String("S");
    }

    TfrmPermissaoAcesso* m_form;
};

// ---------------------------------------------------------------- creation

TfrmPermissaoAcesso::TfrmPermissaoAcesso(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmPermissaoAcesso"));
    setWindowTitle(QStringLiteral("Acessos e permissões"));
    resize(640, 500);

    cdsUsuario = new TClientDataSet(this, QStringLiteral("cdsUsuario"));
    // The columns are read by position elsewhere: 0 is the code, 1 the user name and 2 the full
    // name. Keep this order when changing the query.
    cdsUsuario->CommandText = QStringLiteral("SELECT CODIGO, USERNAME, NOME FROM USUARIOS WHERE ATIVO = 1 ORDER BY USERNAME");
    cdsPermissao = new TClientDataSet(this, QStringLiteral("cdsPermissao"));
    cdsPermissao->Tag = 1;   // working rows only: never wired nor applied

    lblUsuario = new QLabel(QStringLiteral("&Nome.:"), this);
    dblUsuario = new QComboBox(this);
    dblUsuario->setObjectName(QStringLiteral("dblUsuario"));
    lblUsuario->setBuddy(dblUsuario);
    edtNomeUsuario = new QLineEdit(this);
    edtNomeUsuario->setObjectName(QStringLiteral("edtNomeUsuario"));
    edtNomeUsuario->setReadOnly(true);
    edtNomeUsuario->setFocusPolicy(Qt::NoFocus);
    edtNomeUsuario->setProperty("Tag", 1);
    edtNomeUsuario->setAccessibleName(QStringLiteral("Nome completo"));

    m_modelo = new TPermissaoModelo(this);
    dbgPermissao = new QTableView(this);
    dbgPermissao->setObjectName(QStringLiteral("dbgPermissao"));
    dbgPermissao->setModel(m_modelo);
    dbgPermissao->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPermissao->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPermissao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPermissao->verticalHeader()->hide();
    // The "Menu" column takes the spare width; the mark columns keep theirs.
    dbgPermissao->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    dbgPermissao->setColumnWidth(0, 24);

    grpMostrar = new QGroupBox(QStringLiteral("Mostrar apenas os Menus.:"), this);
    chkAlterados = new QCheckBox(QStringLiteral("Alterados"), grpMostrar);
    chkAlterados->setObjectName(QStringLiteral("chkAlterados"));
    chkPermitidos = new QCheckBox(QStringLiteral("Permitidos"), grpMostrar);
    chkPermitidos->setObjectName(QStringLiteral("chkPermitidos"));
    chk1Nivel = new QCheckBox(QStringLiteral("1o Nível"), grpMostrar);
    chk1Nivel->setObjectName(QStringLiteral("chk1Nivel"));
    auto* layMostrar = new QHBoxLayout(grpMostrar);
    layMostrar->addWidget(chkAlterados);
    layMostrar->addWidget(chkPermitidos);
    layMostrar->addWidget(chk1Nivel);

    auto botao = [this](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    btnAnterior = botao(QStringLiteral("<<"), "btnAnterior");
    btnAnterior->setToolTip(QStringLiteral("Grupo anterior"));
    btnAnterior->setAccessibleName(QStringLiteral("Grupo anterior"));
    btnProximo = botao(QStringLiteral(">>"), "btnProximo");
    btnProximo->setToolTip(QStringLiteral("Próximo grupo"));
    btnProximo->setAccessibleName(QStringLiteral("Próximo grupo"));
    btnAutorizado = botao(QStringLiteral("&Autorizado"), "btnAutorizado");
    btnAutorizado->setToolTip(QStringLiteral("Usuários que acessam esta tela."));
    btnDuplicar = botao(QStringLiteral("&Duplicar"), "btnDuplicar");
    btnDuplicar->setToolTip(QStringLiteral("Duplicar as permissões para outro Usuários."));
    btnGravar = botao(QStringLiteral("&Gravar (F4)"), "btnGravar");
    btnFechar = botao(QStringLiteral("&Fechar"), "btnFechar");

    auto* topo = new QHBoxLayout;
    topo->addWidget(lblUsuario);
    topo->addWidget(dblUsuario, 1);
    topo->addWidget(edtNomeUsuario, 2);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(grpMostrar);
    rodape->addWidget(btnAnterior);
    rodape->addWidget(btnProximo);
    rodape->addStretch();
    rodape->addWidget(btnAutorizado);
    rodape->addWidget(btnDuplicar);
    rodape->addWidget(btnGravar);
    rodape->addWidget(btnFechar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(dbgPermissao, 1);
    lay->addLayout(rodape);

    // activated is sent for a choice made by the user and not for setCurrentIndex, so refilling
    // the list in FormShow does not reload the permissions.
    connect(dblUsuario, &QComboBox::activated, this, &TfrmPermissaoAcesso::dblUsuarioClick);
    connect(dbgPermissao, &QTableView::clicked, this, &TfrmPermissaoAcesso::dbgPermissaoCellClick);
    // Must come after setModel, which gives the view a new selection model; a connection made
    // earlier would stay on the old one.
    connect(dbgPermissao->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // Keeps the dataset's current record on the grid's row when the user moves with
                // the keyboard. An invalid index, as after a reset, leaves the record where it is.
                if (atual.isValid() && atual.row() < m_modelo->Linhas.size())
                    cdsPermissao->SetRecNo(m_modelo->Linhas.at(atual.row()) + 1);
            });
    connect(chkAlterados, &QCheckBox::clicked, this, &TfrmPermissaoAcesso::chkAlteradosClick);
    connect(chkPermitidos, &QCheckBox::clicked, this, &TfrmPermissaoAcesso::chkPermitidosClick);
    connect(chk1Nivel, &QCheckBox::clicked, this, &TfrmPermissaoAcesso::chk1NivelClick);
    connect(btnAnterior, &QPushButton::clicked, this, &TfrmPermissaoAcesso::btnAnteriorClick);
    connect(btnProximo, &QPushButton::clicked, this, &TfrmPermissaoAcesso::btnProximoClick);
    connect(btnAutorizado, &QPushButton::clicked, this, &TfrmPermissaoAcesso::btnAutorizadoClick);
    connect(btnDuplicar, &QPushButton::clicked, this, &TfrmPermissaoAcesso::btnDuplicarClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmPermissaoAcesso::btnGravarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmPermissaoAcesso::btnFecharClick);
}

// ---------------------------------------------------------------- helpers

QString TfrmPermissaoAcesso::valor(int linha, const QString& campo) const
{
    const TField* f = cdsPermissao->FindField(campo);
    // An unknown field or a row out of range reads as empty, so callers can compare the result
    // without checking first. RecNo() - 1 is -1 when no record is current, and ends up here too.
    if (!f || linha < 0 || linha >= cdsPermissao->RecordCount()) return QString();
    const QVariant v = cdsPermissao->RowValue(linha, f->Index());
    // CAPTION keeps its leading blanks, which draw the indentation of the sub-menus. The other
    // fields are trimmed, so padding from the database does not spoil the comparisons with "S" or
    // "N".
    return campo == QLatin1String("CAPTION") ? v.toString() : v.toString().trimmed();
}

bool TfrmPermissaoAcesso::ehSeparador(int linha) const
{
    return valor(linha, QStringLiteral("TELA")) == kSeparador || valor(linha, QStringLiteral("CAPTION")) == QLatin1String("...")
        || valor(linha, QStringLiteral("NIVEL")).mid(2, 4) == QLatin1String(".99.");
}

void TfrmPermissaoAcesso::grava(int linha, const QList<QPair<QString, QString>>& valores)
{
    // Rows count from 0 and RecNo from 1. The dataset is left on the row written, so a caller that
    // loops must put its own record back at the end.
    cdsPermissao->SetRecNo(linha + 1);
    cdsPermissao->Edit();
    for (const auto& v : valores) cdsPermissao->FieldByName(v.first)->SetValue(v.second);
    cdsPermissao->Post();
}

QString TfrmPermissaoAcesso::UsuarioEscolhido() const
{
    const QVariant v = dblUsuario->currentData();
    // Empty when nothing is chosen, which callers take as "no user".
    return dblUsuario->currentIndex() < 0 || !v.isValid() ? QString() : v.toString();
}

void TfrmPermissaoAcesso::atualizaGrade()
{
    // Taken before the rebuild, because the reset and the new current index may move the dataset
    // through currentRowChanged.
    const int atual = cdsPermissao->Active() ? cdsPermissao->RecNo() - 1 : -1;
    m_modelo->Refaz();
    const int linha = int(m_modelo->Linhas.indexOf(atual));
    // A record the filter hides has no grid row: the grid then stays without a current row.
    if (linha >= 0) {
        dbgPermissao->setCurrentIndex(m_modelo->index(linha, 1));
    }
    // The record stays current even when it is not visible, so the actions and the group buttons
    // still start from it.
    if (atual >= 0 && atual < cdsPermissao->RecordCount()) cdsPermissao->SetRecNo(atual + 1);
}

void TfrmPermissaoAcesso::aplicaFiltro(TFiltro filtro)
{
    m_filtro = filtro;
    atualizaGrade();
}

void TfrmPermissaoAcesso::marcaFiltro(QCheckBox* marcado)
{
    // One filter at a time: checking one box unchecks the others.
    for (QCheckBox* c : {chkAlterados, chkPermitidos, chk1Nivel}) {
        // With nullptr no box matches, so the three are unchecked; loading and saving use this to
        // return to the default view.
        if (c == marcado) continue;
        // The former blocking state is restored rather than simply switched off, in case the
        // signals were already blocked.
        const bool antes = c->blockSignals(true);
        c->setChecked(false);
        c->blockSignals(antes);
    }
}

QRect TfrmPermissaoAcesso::posicaoJanela() const
{
    // Inside the MDI area the frame, not this widget, has the outer position and size that the
    // windows opened beside it must respect.
    const QWidget* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    return QRect(moldura->mapToGlobal(QPoint(0, 0)), moldura->size());
}

// ---------------------------------------------------------------- showing

void TfrmPermissaoAcesso::FormShow(QObject* Sender)
{
    Q_UNUSED(Sender);
    // Replaces the base showing: only the window's own settings.
    QWidget* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // The width is kept; the height goes back to 500 at each showing.
    moldura->resize(moldura->width(), 500);
    TFuncaoGeral::PosicionaForm(objectName(), 2, 5);
    // Groups of the main menu as walked at login (12 in the full menu).
    int grupos = 0;
    if (dmConexao)
        for (const QString& n : dmConexao->MenuNumeros)
            if (TFuncaoGeral::NivelMenu(n) == 1) grupos = qMax(grupos, grupoDe(n));
    NumeroGrupos = grupos > 0 ? grupos : 12;
    // Active users.
    const QString escolhido = UsuarioEscolhido();
    if (dmConexao) cdsUsuario->SetConnection(&dmConexao->SQLConexao);
    cdsUsuario->Close();
    cdsUsuario->Open();
    // Clearing loses the choice, which is why it was read beforehand.
    dblUsuario->clear();
    // Items are added in dataset order and none is skipped, so the combo index equals the row in
    // cdsUsuario. dblUsuarioClick relies on that to find the full name.
    for (int r = 0; r < cdsUsuario->RecordCount(); ++r)
        dblUsuario->addItem(cdsUsuario->RowValue(r, 1).toString().trimmed(), cdsUsuario->RowValue(r, 0).toString());
    // A user who is no longer in the list gives -1, which leaves the combo without a choice.
    dblUsuario->setCurrentIndex(escolhido.isEmpty() ? -1 : dblUsuario->findData(escolhido));
    // A user with a read-only row may look, not change.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(QStringLiteral("TfrmPermissaoAcesso"), QString(), QStringLiteral("1"));
    btnGravar->setEnabled(!SomenteLeitura);
    btnDuplicar->setEnabled(!SomenteLeitura);
}

void TfrmPermissaoAcesso::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    auto* w = qobject_cast<QWidget*>(Sender);
    // Alt+F7 counts only from the grid or a widget inside it, such as its viewport. Zeroing Key
    // marks the key as used; other keys go to the base window.
    if (Key == Qt::Key_F7 && (Shift & Qt::AltModifier) && w && (w == dbgPermissao || dbgPermissao->isAncestorOf(w))) {
        Key = 0;
        ExcluiMenusRemovidos();
        return;
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

// ---------------------------------------------------------------- loading

void TfrmPermissaoAcesso::dblUsuarioClick()
{
    const QString codigo = UsuarioEscolhido();
    // Without a choice the rows already loaded stay as they are.
    if (codigo.isEmpty()) return;
    const int r = dblUsuario->currentIndex();
    edtNomeUsuario->setText(r >= 0 && r < cdsUsuario->RecordCount() ? cdsUsuario->RowValue(r, 2).toString().trimmed()
                                                                      : QString());
    // a. Rows of MenUsu; items no longer in the menu keep the last group's position.
    const QString orfao = TFuncaoGeral::ZerosEsquerda(QString::number(NumeroGrupos + 1), 2) + QStringLiteral(".00.00.00");
    cdsPermissao->Close();
    if (dmConexao) cdsPermissao->SetConnection(&dmConexao->SQLConexao);
    // PERMISSAO 1 reads as "Leitura" and 2 as "Oculto"; GRAVA is "N" in rows that exist, since
    // write access is the absence of a row. The blank CAPTION is replaced when the item is found
    // in the menu, so a row still blank afterwards is an orphan. Its width of 50 is the limit used
    // when captions are cut below.
    cdsPermissao->CommandText =
        QStringLiteral("SELECT MMNOME as Tela, 'N' as Grava, Case when PERMISSAO = 1 then 'S' else 'N' end Leitura, "
                       "Case when PERMISSAO = 2 then 'S' else 'N' end Oculto, 'N' as Contrai, "
                       " Cast('")
        + orfao
        + QStringLiteral("' as Varchar(15)) as Nivel, 'N' as Alterado, "
                         " Cast(' ' as Varchar(50)) as Caption FROM MENUSU  WHERE CODUSU = ?");
    cdsPermissao->ClearParams();
    cdsPermissao->SetParams({TFuncaoGeral::InteiroSQL(codigo).toLongLong()});
    cdsPermissao->Open();
    // Saving uses this code and not the combo, so the rows go to the user they were loaded for.
    m_usuario = codigo;
    // b.
    marcaFiltro(nullptr);
    // Set directly instead of through aplicaFiltro, as the grid is rebuilt once at the end, when
    // the rows are complete.
    m_filtro = fiContrai;
    // c. One row per menu item.
    QHash<QString, int> linhas;
    // Maps each TELA to its row. The positions stay good while rows are only changed or appended,
    // so the sort must wait until the merge is over.
    for (int i = 0; i < cdsPermissao->RecordCount(); ++i) linhas.insert(valor(i, QStringLiteral("TELA")), i);
    if (dmConexao) {
        const TdmConexao& c = *dmConexao;
        for (int i = 0; i < c.MenuNomes.size(); ++i) {
            const QString nome = c.MenuNomes.at(i);
            const QString caption = c.MenuCaptions.value(i);
            const QString numero = c.MenuNumeros.value(i);
            // Menu separators and removed items get no row. If the user has a stored row for such
            // an item, it keeps the blank caption and the orphan level.
            if (nome.isEmpty() || caption.isEmpty() || caption == QLatin1String("-")
                || caption.contains(QLatin1String("[REMOVIDO]")))
                continue;
            const int nivel = TFuncaoGeral::NivelMenu(numero);
            // Four blanks per level below the first: level 3 starts with 8. The cut to 50 comes
            // after the indentation, so a deep item keeps fewer letters.
            const QString texto = (QString((nivel - 1) * 4, QLatin1Char(' ')) + semAtalho(caption)).left(50);
            // Groups start open: the heads have "C" and their children "N", which the default
            // filter shows.
            const QString contrai = nivel == 1 ? QStringLiteral("C") : QStringLiteral("N");
            auto existe = linhas.constFind(nome);
            if (existe != linhas.constEnd()) {
                // The marks read from the database are left alone, and ALTERADO stays "N":
                // completing a row is not a change by the user.
                grava(*existe, {{QStringLiteral("CAPTION"), texto},
                                {QStringLiteral("CONTRAI"), contrai},
                                {QStringLiteral("NIVEL"), numero}});
                continue;
            }
            cdsPermissao->Append();
            cdsPermissao->SetValue(QStringLiteral("TELA"), nome);
            // No stored row means write access, so the item starts with "Grava" checked.
            cdsPermissao->SetValue(QStringLiteral("GRAVA"), QStringLiteral("S"));
            cdsPermissao->SetValue(QStringLiteral("LEITURA"), QStringLiteral("N"));
            cdsPermissao->SetValue(QStringLiteral("OCULTO"), QStringLiteral("N"));
            cdsPermissao->SetValue(QStringLiteral("CONTRAI"), contrai);
            cdsPermissao->SetValue(QStringLiteral("NIVEL"), numero);
            // "I" keeps the row out of the save and of the "Alterados" filter until a click turns
            // it into "S".
            cdsPermissao->SetValue(QStringLiteral("ALTERADO"), QStringLiteral("I"));
            cdsPermissao->SetValue(QStringLiteral("CAPTION"), texto);
            cdsPermissao->Post();
            // If the menu lists the same name again, the later entry updates this row instead of
            // adding a second one.
            linhas.insert(nome, cdsPermissao->RecNo() - 1);
        }
    }
    // d. Separators between the groups.
    for (int g = 1; g < NumeroGrupos; ++g) {
        cdsPermissao->Append();
        cdsPermissao->SetValue(QStringLiteral("TELA"), kSeparador);
        cdsPermissao->SetValue(QStringLiteral("NIVEL"), TFuncaoGeral::ZerosEsquerda(QString::number(g), 2) + QStringLiteral(".99.00.00"));
        cdsPermissao->SetValue(QStringLiteral("CAPTION"), QStringLiteral("..."));
        for (const char* campo : {"GRAVA", "LEITURA", "OCULTO", "CONTRAI", "ALTERADO"})
            cdsPermissao->SetValue(QString::fromLatin1(campo), QStringLiteral("N"));
        cdsPermissao->Post();
    }
    // e.
    cdsPermissao->SortBy(QStringLiteral("NIVEL"));
    cdsPermissao->First();
    atualizaGrade();
}

// ---------------------------------------------------------------- grid

void TfrmPermissaoAcesso::dbgPermissaoCellClick(const QModelIndex& indice)
{
    if (!indice.isValid() || indice.row() >= m_modelo->Linhas.size()) return;
    // ExpandeGrupo and MarcaPermissao act on the current record, so it must be set before either
    // is called.
    cdsPermissao->SetRecNo(m_modelo->Linhas.at(indice.row()) + 1);
    // Column 0 opens or closes the group and columns 2 to 4 set a mark; a click on the caption
    // just selects.
    if (indice.column() == 0) ExpandeGrupo();
    else if (indice.column() >= 2) MarcaPermissao(TPermissaoModelo::campoDaColuna(indice.column()));
}

void TfrmPermissaoAcesso::ExpandeGrupo()
{
    if (!cdsPermissao->Active() || cdsPermissao->IsEmpty()) return;
    const int atual = cdsPermissao->RecNo() - 1;
    const QString nivel = valor(atual, QStringLiteral("NIVEL"));
    const QString contrai = valor(atual, QStringLiteral("CONTRAI"));
    // Only a group head can be opened or closed. An orphan is at level one as well, but its
    // CONTRAI is "N" and the next test stops it.
    if (TFuncaoGeral::NivelMenu(nivel) != 1 || ehSeparador(atual)) return;
    if (contrai != QLatin1String("C") && contrai != QLatin1String("E")) return;
    const QString novo = contrai == QLatin1String("C") ? QStringLiteral("E") : QStringLiteral("C");
    grava(atual, {{QStringLiteral("CONTRAI"), novo}});
    // Closing the group ("E") gives the children "S", which the default filter hides; opening it
    // gives them "N" again.
    const QString filho = novo == QLatin1String("E") ? QStringLiteral("S") : QStringLiteral("N");
    // Starting after the head is enough because of the sort by NIVEL.
    for (int r = atual + 1; r < cdsPermissao->RecordCount(); ++r) {
        if (grupoDe(valor(r, QStringLiteral("NIVEL"))) != grupoDe(nivel)) continue;
        // Separators keep "N", so they remain visible between closed groups.
        if (ehSeparador(r)) continue;
        grava(r, {{QStringLiteral("CONTRAI"), filho}});
    }
    // grava moved the dataset through the children; the head becomes current again before the grid
    // is rebuilt.
    cdsPermissao->SetRecNo(atual + 1);
    atualizaGrade();
}

void TfrmPermissaoAcesso::MarcaPermissao(const QString& campo)
{
    static const QStringList marcas{QStringLiteral("GRAVA"), QStringLiteral("LEITURA"), QStringLiteral("OCULTO")};
    // Checked here too, because the grid stays clickable for a user who may only look.
    if (SomenteLeitura || !marcas.contains(campo) || !cdsPermissao->Active() || cdsPermissao->IsEmpty()) return;
    const int atual = cdsPermissao->RecNo() - 1;
    if (ehSeparador(atual)) return;
    auto marcaSo = [&](int linha) {
        QList<QPair<QString, QString>> v;
        // The three marks exclude each other: clicking "Leitura" gives LEITURA "S" and the other
        // two "N".
        for (const QString& m : marcas) v.append({m, m == campo ? QStringLiteral("S") : QStringLiteral("N")});
        v.append({QStringLiteral("ALTERADO"), QStringLiteral("S")});
        grava(linha, v);
    };
    const QString nivel = valor(atual, QStringLiteral("NIVEL"));
    if (TFuncaoGeral::NivelMenu(nivel) >= 2) {
        // A sub-menu item takes the clicked mark without a question; clicking a mark already set
        // leaves it set.
        marcaSo(atual);
    } else {
        // On a group head the click toggles: an unchecked mark offers to enable it for the group,
        // a checked one to disable it.
        const bool habilita = valor(atual, campo) != QLatin1String("S");
        const QString pergunta = (habilita ? QStringLiteral("Habilitar") : QStringLiteral("Desabilitar"))
            + QStringLiteral(" permissão para todos sub-menus ? ");
        // "No" is the default answer, and any answer but "Yes" marks the head alone.
        if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), pergunta, mbYes | mbNo, mbNo) != mbYes) {
            marcaSo(atual);
        } else {
            // A closed group is opened first, so the user sees the rows about to change. It works
            // on the current record, which is still the head at this point.
            if (valor(atual, QStringLiteral("CONTRAI")) == QLatin1String("E")) ExpandeGrupo();
            const int grupo = grupoDe(nivel);
            // Goes through the whole dataset, not the visible rows, so items hidden by a filter
            // change too, and so does the head. Orphans share one group at level one, so a "Yes"
            // on one of them reaches them all.
            for (int r = 0; r < cdsPermissao->RecordCount(); ++r) {
                if (grupoDe(valor(r, QStringLiteral("NIVEL"))) != grupo || ehSeparador(r)) continue;
                QList<QPair<QString, QString>> v;
                for (const QString& m : marcas)
                    v.append({m, m == campo && habilita ? QStringLiteral("S") : QStringLiteral("N")});
                v.append({QStringLiteral("ALTERADO"), QStringLiteral("S")});
                grava(r, v);
            }
        }
    }
    cdsPermissao->SetRecNo(atual + 1);
    atualizaGrade();
}

// ---------------------------------------------------------------- saving

void TfrmPermissaoAcesso::btnGravarClick()
{
    // m_usuario is empty until a user has been loaded.
    if (SomenteLeitura || !cdsPermissao->Active() || m_usuario.isEmpty()) return;
    const QString codigo = TFuncaoGeral::InteiroSQL(m_usuario);
    const int atual = cdsPermissao->RecNo() - 1;
    for (int r = 0; r < cdsPermissao->RecordCount(); ++r) {
        // Rows with "N" or "I" are skipped, so items the user did not touch cause no command.
        if (valor(r, QStringLiteral("ALTERADO")) != QLatin1String("S") || valor(r, QStringLiteral("TELA")) == kSeparador)
            continue;
        const QString tela = valor(r, QStringLiteral("TELA"));
        // Begins with a blank because it is appended to the three kinds of command below.
        const QString onde =
            QStringLiteral(" where codusu = ") + codigo + QStringLiteral(" and mmnome = ") + TFuncaoGeral::TextoSQL(tela);
        if (valor(r, QStringLiteral("GRAVA")) == QLatin1String("S")) {
            // Write access is stored as no row at all. For an item that had none, the command
            // finds nothing to delete.
            TFuncaoConfig::ExecutaComando(QStringLiteral("Delete from menusu ") + onde, true);
        } else if (valor(r, QStringLiteral("LEITURA")) == QLatin1String("S") || valor(r, QStringLiteral("OCULTO")) == QLatin1String("S")) {
            // The same codes the loading query reads: 1 for "Leitura", 2 for "Oculto".
            const QString permissao = valor(r, QStringLiteral("LEITURA")) == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("2");
            // The look-up chooses between updating and inserting, so a user does not get a second
            // row for the same item.
            if (!dmConexao->SQLConexao.select(QStringLiteral("Select permissao from menusu ") + onde).isEmpty())
                TFuncaoConfig::ExecutaComando(QStringLiteral("Update menusu set permissao = ") + permissao + onde, true);
            else
                TFuncaoConfig::ExecutaComando(QStringLiteral("Insert into menusu (codusu, mmnome, permissao) values (")
                                                  + codigo + QLatin1Char(',') + TFuncaoGeral::TextoSQL(tela)
                                                  + QLatin1Char(',') + permissao + QLatin1Char(')'),
                                              true);
        }
    }
    // The logged user's own menu follows at once.
    if (dmGeral && codigo == dmGeral->CodigoUsuario && F_Halvero) {
        // The methods are called by name and only if the main window declares them without
        // arguments. The direct connection runs them now, in this order, before the message
        // appears.
        for (const char* metodo : {"AplicaPermissoes", "MontaAtalhos"})
            if (F_Halvero->metaObject()->indexOfMethod(QByteArray(metodo) + "()") >= 0)
                QMetaObject::invokeMethod(F_Halvero, metodo, Qt::DirectConnection);
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Permissões gravadas"));
    if (atual >= 0 && atual < cdsPermissao->RecordCount()) cdsPermissao->SetRecNo(atual + 1);
    marcaFiltro(nullptr);
    // Back to the default view, so a filter left on does not hide part of the menu after saving.
    aplicaFiltro(fiContrai);
    btnFechar->setFocus();
}

void TfrmPermissaoAcesso::btnFecharClick()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void TfrmPermissaoAcesso::ExcluiMenusRemovidos()
{
    if (SomenteLeitura || !cdsPermissao->Active()) return;
    // Must be the same group number that dblUsuarioClick gave the orphans.
    const int orfao = NumeroGrupos + 1;
    int excluidos = 0;
    // From the last row to the first, so a deletion does not shift the rows still to be visited.
    for (int r = cdsPermissao->RecordCount() - 1; r >= 0; --r) {
        const QString nivel = valor(r, QStringLiteral("NIVEL"));
        // A row must be without caption, in the orphan group and at level one. The blank caption
        // tells an item no longer matched by the menu from one that was completed while loading.
        if (!valor(r, QStringLiteral("CAPTION")).trimmed().isEmpty() || grupoDe(nivel) != orfao
            || TFuncaoGeral::NivelMenu(nivel) != 1)
            continue;
        const QString tela = valor(r, QStringLiteral("TELA"));
        // There is no user in the condition: the item's rows go for every user, not just the one
        // on screen, and at once, without waiting for "Gravar".
        TFuncaoConfig::ExecutaComando(QStringLiteral("Delete from menusu where mmnome = ") + TFuncaoGeral::TextoSQL(tela), true);
        TFuncaoGeral::Mensagem(QStringLiteral("Menu excluido.: ") + tela);
        // The working row is removed too, so that the grid agrees with the table.
        cdsPermissao->SetRecNo(r + 1);
        cdsPermissao->Delete();
        ++excluidos;
    }
    if (excluidos > 0) TFuncaoGeral::Mensagem(QString::number(excluidos) + QStringLiteral(" menus forma excluídos"));
    atualizaGrade();
}

// ---------------------------------------------------------------- filters and groups

void TfrmPermissaoAcesso::chkAlteradosClick()
{
    marcaFiltro(chkAlterados);
    // The box has already changed when clicked arrives: checking applies this filter, unchecking
    // returns to the default one.
    aplicaFiltro(chkAlterados->isChecked() ? fiAlterados : fiContrai);
}

void TfrmPermissaoAcesso::chkPermitidosClick()
{
    marcaFiltro(chkPermitidos);
    aplicaFiltro(chkPermitidos->isChecked() ? fiPermitidos : fiContrai);
}

void TfrmPermissaoAcesso::chk1NivelClick()
{
    marcaFiltro(chk1Nivel);
    aplicaFiltro(chk1Nivel->isChecked() ? fiPrimeiroNivel : fiContrai);
}

void TfrmPermissaoAcesso::vaiParaGrupo(int passo)
{
    if (!cdsPermissao->Active() || cdsPermissao->IsEmpty()) return;
    // The groups form a ring: with 12 of them, going forward from 12 gives 13 and wraps to 1, and
    // going back from 1 gives 0 and wraps to 12. From the orphans, group 13, going back leads to
    // 12.
    int grupo = grupoDe(valor(cdsPermissao->RecNo() - 1, QStringLiteral("NIVEL"))) + passo;
    if (grupo < 1) grupo = NumeroGrupos;
    if (grupo > NumeroGrupos) grupo = 1;
    for (int r = 0; r < cdsPermissao->RecordCount(); ++r) {
        const QString nivel = valor(r, QStringLiteral("NIVEL"));
        // Stops at the head of the group. When the group has no such row, the current record does
        // not change.
        if (grupoDe(nivel) == grupo && TFuncaoGeral::NivelMenu(nivel) == 1 && !ehSeparador(r)) {
            cdsPermissao->SetRecNo(r + 1);
            break;
        }
    }
    // Carries the new record to the grid; if the filter hides it, the record is current but no row
    // is highlighted.
    atualizaGrade();
}

void TfrmPermissaoAcesso::btnAnteriorClick() { vaiParaGrupo(-1); }

void TfrmPermissaoAcesso::btnProximoClick() { vaiParaGrupo(1); }

// ---------------------------------------------------------------- other windows

void TfrmPermissaoAcesso::btnAutorizadoClick()
{
    if (!cdsPermissao->Active() || cdsPermissao->IsEmpty()) return;
    const int atual = cdsPermissao->RecNo() - 1;
    // A separator stands for no menu item, so there is nothing to list.
    if (ehSeparador(atual)) return;
    auto* f = new TfrmPermissaoAutorizado(this);
    f->Tela = valor(atual, QStringLiteral("TELA"));
    // The blanks that indent the caption in the grid are removed for the other window.
    f->CaptionMenu = valor(atual, QStringLiteral("CAPTION")).trimmed();
    const QRect r = posicaoJanela();
    f->resize(f->width(), 478);
    // Opens 10 pixels to the right of this window's frame and 120 below its top.
    f->move(r.left() + r.width() + 10, r.top() + 120);
    TFuncaoConfig::MostraModal(f, true);
}

void TfrmPermissaoAcesso::btnDuplicarClick()
{
    if (SomenteLeitura) return;
    // The switch allows copying ("Permitir que duplique permissões de outro
    // usuário"); the administrator always may.
    if (!TFuncaoGeral::UsuarioMaster()
        && TFuncaoConfig::LeConfigUsuario(QString(), QStringLiteral("Permissao_Duplicar"), QStringLiteral("F"))
               != QLatin1String("S")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este usuario sem permissão para esta tela"));
        return;
    }
    auto* f = new TfrmPermissaoDuplicar(this);
    // The source is the user chosen in the combo, and is empty when none is chosen.
    f->Origem = UsuarioEscolhido();
    const QRect r = posicaoJanela();
    f->move(r.left() + r.width() + 10, r.top() + 150);
    TFuncaoConfig::MostraModal(f, true);
}
