// Menu walk with permissions, the generic opener by hint and the shortcut bar
// of the main window.
#include "UMenuWalk.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UMenuPrincipal.h"
#include "UPrincipal.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QUrl>

namespace {

// The limit counts rows read, before repeated forms are dropped: if two of the first 15 rows
// repeat a form, the bar gets 13 buttons and no later row fills the gap.
constexpr int kMaxAtalhos = 15;

// The logged user's code for the permission queries; -1 (no user) when empty.
qint64 codigoUsuario()
{
    // Stays false when dmGeral is missing, and the conversion also leaves it false for an empty or
    // non-numeric code; these cases all give -1. Surrounding spaces are accepted: " 42 " gives 42.
    bool ok = false;
    const qint64 codigo = dmGeral ? dmGeral->CodigoUsuario.trimmed().toLongLong(&ok) : 0;
    return ok ? codigo : -1;
}

// The ICONE picture with fuchsia as the transparent colour.
QIcon iconeAtalho(const QVariant& dados)
{
    QImage imagem;
    // Bytes that are no readable picture give an empty icon, so a bad picture costs the shortcut
    // its image and not its button.
    if (!imagem.loadFromData(dados.toByteArray())) return QIcon();
    QPixmap pixmap = QPixmap::fromImage(imagem);
    // The colour match is exact: a pixel that is nearly fuchsia, as lossy compression produces,
    // stays visible.
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
    return QIcon(pixmap);
}

// One row of the shortcut query, copied out of dmGeral->SDS3. That dataset is shared and is filled
// again by the next AbreSQL3, so the buttons are built from copies. GeradorCod stays a QVariant
// because null, meaning an ordinary menu shortcut, must differ from code 0.
struct TLinhaAtalho {
    QVariant Icone;
    QString Abrev, Dica, Form;
    QVariant GeradorCod;
};

} // namespace

QStringList CaptionsReservadasAdmin()
{
    // ItemPermitido compares these texts exactly, accents and the bracketed mark included. A
    // caption changed in the menu must be changed here too, or the item falls back to the ordinary
    // rule per user.
    return {QStringLiteral("Altera Preço Entrada"),
            QStringLiteral("[REMOVIDO]Gerência"),
            QStringLiteral("[REMOVIDO]Remonta BPA"),
            QStringLiteral("[REMOVIDO]Consistencia BPA"),
            QStringLiteral("Consulta Ajuste do Saldo"),
            QStringLiteral("[REMOVIDO]Equipes de Saúde"),
            QStringLiteral("[REMOVIDO]BPA Individual"),
            QStringLiteral("[REMOVIDO]Movimentação do Estoque Medicamentos")};
}

QString CaptionItemMenu(const QAction* item)
{
    // A null item gives an empty text and a separator gives "-", which PercorreMenu uses to
    // recognise it. "Entrada && Saída" becomes "Entrada & Saída"; the action keeps its own text,
    // because text() returns a copy.
    if (!item) return QString();
    if (item->isSeparator()) return QStringLiteral("-");
    return item->text().replace(QLatin1String("&&"), QLatin1String("&"));
}

// ---------------------------------------------------------------- menu walk

void TF_Halvero::AplicaPermissoes()
{
    // The walk rebuilds the menu lists: a second walk (the permission editor
    // calls it after saving) must not list every item twice.
    if (dmConexao) {
        // The four lists run in parallel: the same index describes the same item in each of them,
        // so they are cleared together here and appended together in PercorreMenu.
        dmConexao->MenuCaptions.clear();
        dmConexao->MenuNomes.clear();
        dmConexao->MenuHints.clear();
        dmConexao->MenuNumeros.clear();
    }
    // The user's blocking rows, read once for the whole walk.
    m_bloqueados.clear();
    // For the master user the set stays empty; ItemPermitido answers for that user before it looks
    // at the set.
    if (!TFuncaoGeral::UsuarioMaster() && dmConexao) {
        const auto linhas = dmConexao->SQLConexao.select(
            QStringLiteral("Select mmnome from MenUsu where permissao = 2 and codusu = ?"), {codigoUsuario()});
        for (const QVariantList& l : linhas) m_bloqueados.insert(l.value(0).toString());
    }
    m_bloqueadosLidos = true;
    // Lowers the flag when the walk ends, also by an exception. Without it, later calls of
    // ItemPermitido would go on answering from a set that may be out of date instead of asking the
    // database.
    struct Fim {
        bool& lidos;
        ~Fim() { lidos = false; }
    } fim{m_bloqueadosLidos};
    const QList<QAction*> topo = mmMenuPrincipal->actions();
    // Positions count from 1, and every level adds a dot and its own position: the third child of
    // the second top-level group carries the number of that group, a dot and 3, padded by
    // ZerosEsquerda.
    for (int i = 0; i < topo.size(); ++i) PercorreMenu(topo.at(i), TFuncaoGeral::ZerosEsquerda(QString::number(i + 1), 2));
}

// Walks one branch depth first and returns whether it stays visible. The item is listed before its
// children, which gives the lists their menu order, while its visibility is decided after them.
bool TF_Halvero::PercorreMenu(QAction* item, const QString& numero)
{
    // 1.
    const QString caption = CaptionItemMenu(item);
    if (caption != QLatin1String("-") && dmConexao) {
        dmConexao->MenuCaptions.append(caption);
        dmConexao->MenuNomes.append(item->objectName());
        dmConexao->MenuHints.append(item->property("Hint").toString());
        dmConexao->MenuNumeros.append(numero);
    }
    // 2.
    QMenu* sub = item->menu<QMenu*>();
    if (!sub) return AplicaPermissaoItem(item);
    // 3. Separators count in the numbering, never in the group's visibility.
    const QList<QAction*> filhos = sub->actions();
    bool visivel = false;
    for (int k = 0; k < filhos.size(); ++k) {
        // The call must run for each child, because it also lists the item and applies its
        // permission; folding it into a short-circuit "or" would skip the children after the first
        // visible one.
        const bool v = PercorreMenu(filhos.at(k), numero + QLatin1Char('.') + TFuncaoGeral::ZerosEsquerda(QString::number(k + 1), 2));
        if (v && !filhos.at(k)->isSeparator()) visivel = true;
    }
    // A group has no permission row of its own in this test: it shows when at least one child that
    // is not a separator shows, and an empty group is hidden.
    item->setVisible(visivel);
    return visivel;
}

bool TF_Halvero::AplicaPermissaoItem(QAction* item)
{
    // 1.
    const bool permitido = ItemPermitido(item);
    // Hiding takes the item out of the menu; disabling also stops the trigger that AtalhoClick
    // sends from the shortcut bar.
    item->setVisible(permitido);
    item->setEnabled(permitido);
    // 2.
    if (m_proprios.contains(item) || item->property("Tag").toInt() <= 0) return permitido;
    // 3.
    if (auto c = m_abreGenerico.take(item)) disconnect(c);
    // The previous connection was removed just above, because the walk can run more than once: a
    // second one would open the form twice per click. An item no longer permitted is left without
    // any.
    if (permitido)
        m_abreGenerico.insert(item, connect(item, &QAction::triggered, this, [this, item] { AbreFormularioMenu(item); }));
    return permitido;
}

// Three rules in order. A reserved caption is decided by the master user and the tag alone,
// whatever MenUsu says. Any other item is open to the master user. For the rest, an item is
// permitted unless a row with permissao 2 names it, so the absence of rows means permission.
bool TF_Halvero::ItemPermitido(QAction* item)
{
    // 1.
    if (CaptionsReservadasAdmin().contains(CaptionItemMenu(item).trimmed()))
        return TFuncaoGeral::UsuarioMaster() && item->property("Tag").toInt() != 20;
    // 2.
    if (TFuncaoGeral::UsuarioMaster()) return true;
    // Used during the walk, when the rows were read just before; one query replaces one per item.
    // The comparison with the object name is case-sensitive.
    if (m_bloqueadosLidos) return !m_bloqueados.contains(item->objectName());
    return TFuncaoGeral::AbreSQL1(QStringLiteral("Select * from MenUsu where permissao = 2 and codusu = ? and mmnome = ?"),
                                  {codigoUsuario(), item->objectName()})
           == 0;
}

// ---------------------------------------------------------------- generic opener

void TF_Halvero::AbreFormularioMenu(QAction* item)
{
    if (!item) return;
    // 1. Disabled while it runs, enabled again also after an error.
    item->setEnabled(false);
    // The destructor runs on every way out, including the early returns below and an exception
    // from the opened form. The QPointer becomes null if the action is destroyed meanwhile, and is
    // then left alone.
    struct Reabilita {
        QPointer<QAction> acao;
        ~Reabilita()
        {
            if (acao) acao->setEnabled(true);
        }
    } reabilita{item};
    // 2.
    const QString hint = item->property("Hint").toString();
    const int tag = item->property("Tag").toInt();
    if (hint.isEmpty() || tag == 0) return;
    // 3.
    const int maiusculas = tag == 2 && dmConexao ? dmConexao->LetraMaiuscula : 0;
    const QVariant imagem = item->property("ImageIndex");
    // A missing property also converts to 0, so isValid tells "no index" from index 0: index 0
    // gives 1, any other index or none gives 0.
    const int centraliza = imagem.isValid() && imagem.toInt() == 0 ? 1 : 0;
    // 4.
    const QString prefixo = hint.left(7);
    // The hint is cut after seven characters: "[G_CAD]Cor" gives the prefix "[G_CAD]" and the rest
    // "Cor". A prefix of another length would never match.
    const QString resto = hint.mid(7);
    if (prefixo == QLatin1String(kHintCadastroGenerico)) {
        TFuncaoConfig::AbreCadastroGenerico(resto, false);
    } else if (prefixo == QLatin1String(kHintRelatorioGenerico)) {
        TFuncaoConfig::AbreRelatorioGenerico(resto);
    } else if (prefixo == QLatin1String(kHintAlmoxarifado)) {
        if (dmConexao && !dmConexao->CodigoAlmoxarifado.trimmed().isEmpty())
            TFuncaoConfig::AbreForm(resto, maiusculas, centraliza, 0);
        else
            TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado não definido"));
    } else if (prefixo == QLatin1String(kHintPlanilhaSIAB)) {
        AbreDocumentoPSIAB(resto);
    } else {
        // Without a known prefix the hint goes whole: its first seven characters are then part of
        // the window name.
        TFuncaoConfig::AbreForm(hint, maiusculas, centraliza, 2);
    }
}

void TF_Halvero::AbreDocumentoPSIAB(const QString& nome)
{
    // The name comes without folder or extension: "ficha" becomes pls/ficha.doc under the program
    // folder.
    const QString arquivo = QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("pls/") + nome + QStringLiteral(".doc"));
    if (!QFileInfo::exists(arquivo)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Arquivo [") + QDir::toNativeSeparators(arquivo) + QStringLiteral("] Não Localizado."));
        return;
    }
    abreUrl(QUrl::fromLocalFile(arquivo));
}

// ---------------------------------------------------------------- shortcut bar

int TF_Halvero::alturaBarra() const
{
    // The same choice of 60 or 80 is made in MontaAtalhos for the bar and its square buttons. The
    // two must agree, or a bar that is collapsed and expanded would no longer fit them.
    return TFuncaoConfig::LeConfigAux(QStringLiteral("Tamanho_Icone"), QStringLiteral("F")) == QLatin1String("S") ? 60 : 80;
}

QList<QToolButton*> TF_Halvero::BotoesAtalho() const
{
    // Returns a separate list, so liberaAtalhos can take buttons out of the layout while going
    // through it. The stretch has no widget and fails the cast; the collapse button is skipped
    // because it belongs to the bar itself.
    QList<QToolButton*> botoes;
    QLayout* lay = flwpnlAtalho->layout();
    for (int i = 0; i < lay->count(); ++i) {
        auto* b = qobject_cast<QToolButton*>(lay->itemAt(i)->widget());
        if (b && b != btnBarContrai) botoes << b;
    }
    return botoes;
}

void TF_Halvero::liberaAtalhos()
{
    // A shortcut may be the one whose click led here (a user change): it is
    // taken off the bar at once and freed later.
    for (QToolButton* b : BotoesAtalho()) {
        flwpnlAtalho->layout()->removeWidget(b);
        b->hide();
        b->setParent(nullptr);
        b->deleteLater();
    }
}

// Rebuilds the shortcut bar from the table. It is hidden first and shown again once there are
// rows, so a user with shortcuts blocked, or with none to show, is left without a bar.
void TF_Halvero::MontaAtalhos()
{
    // 1.
    flwpnlAtalho->hide();
    btnBarExpande->hide();
    if (TFuncaoConfig::LeConfigUsuario(QString(), QStringLiteral("Bloquear_Atalho"), QStringLiteral("F")) == QLatin1String("S"))
        return;
    // 2.
    liberaAtalhos();
    // 3.
    const int linhas = TFuncaoGeral::AbreSQL3(
        QStringLiteral("Select a.icone, a.abrev, a.dica, a.form, a.nivel, a.gerador_cod from atalho a  where a.ativo = ?"
                       " and not exists (Select m.permissao from menusu m  where"
                       " m.permissao = 2 and m.codusu = ? and m.mmnome = a.form)  order by a.nivel, a.abrev "),
        {QStringLiteral("S"), codigoUsuario()});
    if (linhas == 0) return;
    // 5. At most the first 15 rows.
    QList<TLinhaAtalho> atalhos;
    TClientDataSet* ds = dmGeral->SDS3;
    for (ds->First(); !ds->Eof() && atalhos.size() < kMaxAtalhos; ds->Next())
        atalhos.append({ds->FieldByName(QStringLiteral("ICONE"))->Value(), ds->FieldByName(QStringLiteral("ABREV"))->AsString(),
                        ds->FieldByName(QStringLiteral("DICA"))->AsString(), ds->FieldByName(QStringLiteral("FORM"))->AsString().trimmed(),
                        ds->FieldByName(QStringLiteral("GERADOR_COD"))->Value()});
    // 4.
    const bool pequeno = TFuncaoConfig::LeConfigAux(QStringLiteral("Tamanho_Icone"), QStringLiteral("F")) == QLatin1String("S");
    const int altura = pequeno ? 60 : 80;
    QPalette cor = flwpnlAtalho->palette();
    cor.setColor(QPalette::Window, QColor(215, 228, 242));   // clGradientInactiveCaption
    flwpnlAtalho->setPalette(cor);
    flwpnlAtalho->setAutoFillBackground(true);
    flwpnlAtalho->setFixedHeight(altura);
    flwpnlAtalho->show();
    btnBarContrai->show();
    // 5.
    auto* lay = qobject_cast<QBoxLayout*>(flwpnlAtalho->layout());
    QSet<QString> nomes;
    for (const TLinhaAtalho& a : atalhos) {
        // The first row in query order wins for a repeated form. Case is ignored here because
        // AchaItemMenu also ignores it, so both spellings would lead to the same menu item.
        if (nomes.contains(a.Form.toLower())) continue;
        nomes.insert(a.Form.toLower());
        auto* b = new QToolButton(flwpnlAtalho);
        // The object name is the link back to the menu: AtalhoClick looks the item up by it.
        b->setObjectName(a.Form);
        b->setToolTip(a.Dica);
        const bool gerador = !a.GeradorCod.isNull() && a.GeradorCod.isValid();
        // For a generator shortcut this holds the report code, which AtalhoGeradorClick reads back
        // for its query.
        b->setProperty("Tag", gerador ? a.GeradorCod.toInt() : 0);
        b->setFixedSize(altura, altura);
        b->setIcon(iconeAtalho(a.Icone));
        // The small bar has the larger picture because it shows no text: 40 in a 60 button,
        // against 32 in an 80 button with the caption underneath.
        b->setIconSize(pequeno ? QSize(40, 40) : QSize(32, 32));
        b->setText(pequeno ? QString() : a.Abrev);
        b->setToolButtonStyle(pequeno ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, Qt::blue);
        b->setPalette(p);
        if (gerador)
            connect(b, &QToolButton::clicked, this, [this, b] { AtalhoGeradorClick(b); });
        else
            connect(b, &QToolButton::clicked, this, [this, b] { AtalhoClick(b); });
        // The layout must end with those two items. With nothing else in it the count is 2 and the
        // first button goes to index 0; the count is then 3 and the second goes to index 1, which
        // keeps the query order.
        lay->insertWidget(lay->count() - 2, b);   // before the stretch and "Contrair"
    }
}

void TF_Halvero::AtalhoClick(QToolButton* botao)
{
    if (!botao) return;
    // The shortcut acts through the menu item instead of opening the form itself, so the
    // permission applied by the walk and the item's own handler hold here too.
    QAction* item = AchaItemMenu(mmMenuPrincipal, botao->objectName());
    if (!item) {
        TFuncaoGeral::Mensagem(QStringLiteral("O atalho [") + botao->objectName()
                               + QStringLiteral("] não corresponde a nenhum item do menu. Corrija-o no cadastro de atalhos."));
        return;
    }
    item->trigger();   // a disabled item does nothing
}

void TF_Halvero::AtalhoGeradorClick(QToolButton* botao)
{
    if (!botao) return;
    // 1.
    if (TFuncaoGeral::AbreSQL3(QStringLiteral("Select permissao from menusu where codusu = ? and mmnome = ?"),
                               {codigoUsuario(), QStringLiteral("GerarRelatrio1")})
        > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Usuário não tem permissão para emitir este relatório"));
        return;
    }
    // 2.
    if (TFuncaoGeral::AbreSQL3(QStringLiteral("Select g.nome from gerador g inner join categoria c on c.cod = g.categoria_cod "
                                              " where g.cod = ? order by c.nome"),
                               {botao->property("Tag").toInt()})
        == 0)
        return;
    // Read at once, while SDS3 still holds the result of the query above; another AbreSQL3 would
    // replace it. The inner join leaves out a report without a category, and no row ends the click
    // without a message.
    const QString nome = dmGeral->SDS3->FieldByName(QStringLiteral("NOME"))->AsString();
    // 3.
    if (ServicosPrincipal.ImprimeDocumento) ServicosPrincipal.ImprimeDocumento(nome);
}

void TF_Halvero::btnBarContraiClick()
{
    // The buttons stay in place at height zero, so expanding needs no new query and no rebuilding.
    flwpnlAtalho->setFixedHeight(0);
    btnBarContrai->hide();
    btnBarExpande->show();
}

void TF_Halvero::btnBarExpandeClick()
{
    flwpnlAtalho->setFixedHeight(alturaBarra());
    btnBarExpande->hide();
    btnBarContrai->show();
}
